#pragma once

#include "engine/core/Math.h"

#include <memory>

class btCollisionShape;

namespace engine {
class Collider;
}

namespace platform {

/// The Bullet shape a collider stands for, in world units: its size times its object's lossy scale
/// (the largest scale across a sphere, or across a capsule's two cross axes, for radii). Two equal values
/// build the same shape, so a shape is rebuilt only when this value changes.
class ColliderShape {
public:
    /// The shape of a box, sphere or capsule collider; none for any other kind.
    static ColliderShape of(const engine::Collider& collider);
    /// The shape of the same kind as this one for `collider` as it is now (a collider's kind never
    /// changes, so only its size and scale are read again).
    ColliderShape remeasured(const engine::Collider& collider) const;

    bool none() const { return kind_ == Kind::None; }
    std::unique_ptr<btCollisionShape> build() const;

    bool operator==(const ColliderShape& other) const = default;

private:
    enum class Kind { None, Box, Sphere, Capsule };
    Kind kind_ = Kind::None;
    engine::Vec3 dims_{0.0f}; ///< box: half extents; sphere: radius in x; capsule: radius, straight length
    int axis_ = 1;            ///< capsule axis
};

} // namespace platform
