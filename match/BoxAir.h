#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

namespace engine {
class GameObject;
}

/// An air-drop box: launched high above its landing point, it falls while its shadow grows on the
/// ground, and on landing opens, leaves its item and goes 3 s later.
class BoxAir : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "BoxAir";
    static void describe(engine::ClassBuilder<BoxAir>& b);

    static constexpr float kLaunchHeight = 60.0f;
    static constexpr float kFallSpeed = 15.0f;
    static constexpr float kShadowGrowth = 0.2f;
    /// The opened crate stays this long after landing.
    static constexpr float kCrateLinger = 3.0f;

    /// Item number released on landing, an index into GameManager.Items.
    int item = 0;
    engine::Ref<engine::GameObject> parachute;
    /// The crate model: spins during the fall (Rotate) and opens on landing (its animation clip).
    engine::Ref<engine::GameObject> box;
    engine::Ref<engine::GameObject> shadow;
    float scales = 0.0f;
    /// Landing point on the ground.
    float x = 0.0f;
    float z = 0.0f;

    /// Arms a freshly spawned box with item `num` and launches it upward.
    void SetItem(int num);

    void update() override;

private:
    void land();
};
