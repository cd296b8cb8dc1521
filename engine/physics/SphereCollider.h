/*
 * Adds a radius to Collider's trigger flag and centre, which together describe a sphere.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    static constexpr std::string_view kTypeName = "SphereCollider";
    static void describe(ClassBuilder<SphereCollider>& b);
    float radius = 0.5f;
};

} // namespace engine
