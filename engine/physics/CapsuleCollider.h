#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A capsule along the object's own axis `direction` (0 = X, 1 = Y, 2 = Z); `height` includes the caps.
class CapsuleCollider : public Collider {
public:
    static constexpr std::string_view kTypeName = "CapsuleCollider";
    static void describe(ClassBuilder<CapsuleCollider>& b);
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

} // namespace engine
