#pragma once

#include <btBulletCollisionCommon.h>

#include <cstdint>

namespace engine {
class Collider;
}

namespace platform {

/// Keeps the nearest ray hit on a solid collider whose object's layer is in the mask. Triggers, colliders
/// on other layers (also single children of a body's compound) and colliders no longer simulated let the
/// ray through.
class LayerRayCallback : public btCollisionWorld::RayResultCallback {
public:
    explicit LayerRayCallback(std::uint32_t layerMask) : layerMask_(layerMask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

    engine::Collider* collider() const { return collider_; }
    const btVector3& normal() const { return normal_; }

private:
    std::uint32_t layerMask_;
    engine::Collider* collider_ = nullptr;
    btVector3 normal_{0, 0, 0};
};

} // namespace platform
