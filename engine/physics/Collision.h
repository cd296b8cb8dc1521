#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// What a contact callback is told about the other side of a touch. Valid during the callback only.
struct Collision {
    GameObject* gameObject = nullptr; ///< the other collider's object
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; ///< the other side's body, if any
    Vec3 point{0.0f};
    Vec3 normal{0.0f}; ///< pointing from the other side towards this one
};

} // namespace engine
