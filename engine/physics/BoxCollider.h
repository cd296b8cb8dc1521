#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A box of `size` around the collider's centre, in the object's own space.
class BoxCollider : public Collider {
public:
    static constexpr std::string_view kTypeName = "BoxCollider";
    static void describe(ClassBuilder<BoxCollider>& b);
    Vec3 size{1.0f};
};

} // namespace engine
