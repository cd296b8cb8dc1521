#pragma once

#include "engine/core/Math.h"
#include "engine/physics/ContactEvent.h"
#include "engine/physics/RayHit.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class Component;
class World;

/// The physics engine behind the world. Each step it takes the colliders and bodies the world lists
/// (positions and velocities set by code are taken over), advances by dt, writes poses and velocities back,
/// and reports the touches of that step. It never creates or destroys scene objects.
class PhysicsBackend {
public:
    virtual ~PhysicsBackend() = default;
    virtual void step(World& world, float dt, std::vector<ContactEvent>& events) = 0;
    /// Nearest hit along the ray within maxDistance, against colliders whose layer is in layerMask;
    /// triggers are not hit.
    virtual std::optional<RayHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                          std::uint32_t layerMask) = 0;
    /// A collider or rigidbody is going away (removed, or its object destroyed).
    virtual void componentRemoved(Component& component) = 0;
};

} // namespace engine
