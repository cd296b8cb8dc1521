#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;

/// One touch found by a physics step, buffered and dispatched after the step with both handles checked.
struct ContactEvent {
    enum class Kind { CollisionStay, TriggerEnter, TriggerStay };
    Kind kind = Kind::CollisionStay;
    Ref<Collider> a; ///< for triggers, the trigger
    Ref<Collider> b;
    Vec3 point{0.0f};
    Vec3 normalOnB{0.0f}; ///< points from a towards b
};

} // namespace engine
