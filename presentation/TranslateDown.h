#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

/// Lets a text stand for two seconds of its active time, slides it down its own axis and switches its
/// object off after five seconds. The time is never reset.
class TranslateDown : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "TranslateDown";
    static void describe(engine::ClassBuilder<TranslateDown>& b);

    static constexpr float kStandSeconds = 2.0f;
    static constexpr float kOffSeconds = 5.0f;
    /// Units per second along the object's own down axis.
    static constexpr float kSlideSpeed = 0.7f;

    /// Seconds the behaviour has run.
    float timer = 0.0f;

    void update() override;
};
