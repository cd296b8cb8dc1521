#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

/// One pop when its object first becomes active: from 80 % up to 110 % and back to 100 % of the start x
/// scale on all three axes, then it removes itself.
class ButtonClickEffect : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "ButtonClickEffect";
    static void describe(engine::ClassBuilder<ButtonClickEffect>& b);

    static constexpr float kStartFactor = 0.8f;
    static constexpr float kPeakFactor = 1.1f;
    static constexpr float kSpeed = 1.5f;

    void start() override;
    void update() override;

private:
    float speed = 0.0f;
    float start_x = 0.0f;
    int step = 0;
};
