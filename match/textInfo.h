#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

/// Unfolds the pick-up message panel it is added to, holds it open for three seconds, folds it away and
/// removes itself. A newer textInfo on the same panel takes over: the older one goes on its first frame.
class textInfo : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "textInfo";
    static void describe(engine::ClassBuilder<textInfo>& b);

    static constexpr float kSpeed = 0.8f;
    static constexpr float kOpenScale = 0.2f;
    static constexpr float kOpenSeconds = 3.0f;

    /// Seconds since the first frame step.
    float timer = 0.0f;
    /// Unfolding and folding rate, scale units per second.
    float speed = 0.0f;
    /// The panel's local scale: x and z kept, y the current fold.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    void start() override;
    void update() override;
};
