/*
 * Plain result of PhysicsBackend::raycast; the collider pointer owns nothing.
 */
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;

struct RayHit {
    Collider* collider = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

} // namespace engine
