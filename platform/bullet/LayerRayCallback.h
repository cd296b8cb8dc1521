#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>

namespace engine {
class Collider;
}

namespace platform {

class BulletCollider;

/// Keeps the nearest ray hit on a solid collider whose object's layer is in the mask. Triggers, colliders
/// on other layers (also single children of a body's compound) and colliders no longer simulated let the
/// ray through. A collision object of one shape is passed over before Bullet meets the ray with it (the
/// fighter a ray starts from, say); a compound's collider is known only with the hit.
class LayerRayCallback : public btCollisionWorld::RayResultCallback {
public:
    explicit LayerRayCallback(std::uint32_t layerMask) : layerMask_(layerMask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    engine::Collider* collider() const { return collider_; }
    const btVector3& normal() const { return normal_; }

private:
    bool takes(const BulletCollider* hit) const;

    std::uint32_t layerMask_;
    engine::Collider* collider_ = nullptr;
    btVector3 normal_{0, 0, 0};
};

} // namespace platform
