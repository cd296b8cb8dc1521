#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

/// Lets a button or label breathe for as long as it lives: its x and y scale move between its start x
/// scale and `scale` times that, its z scale is held at 1.
class ButtonZfix : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "ButtonZfix";
    static void describe(engine::ClassBuilder<ButtonZfix>& b);

    static constexpr float kDefaultScale = 1.2f;
    static constexpr float kDefaultSpeed = 0.3f;

    /// Upper bound as a multiple of the start x scale; 0 stands for 1.2.
    float scale = 0.0f;
    /// Scale units per second; 0 stands for 0.3.
    float speed = 0.0f;

    void start() override;
    void update() override;

private:
    float sc = 0.0f;
    float startSc = 0.0f;
    int step = 0;
};
