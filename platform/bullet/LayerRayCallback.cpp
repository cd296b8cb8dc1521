/*
 * Finds the nearest solid collider on a ray whose layer is in the mask. Whole objects are filtered
 * first, then each reported hit is checked again and kept if it is closer than the last.
 */
#include "platform/bullet/LayerRayCallback.h"

#include "platform/bullet/BulletCollider.h"
#include "platform/bullet/BulletSupport.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"

namespace platform {

bool LayerRayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    // Trigger groups share no bit with kSolid, so rays pass through triggers.
    if ((proxy->m_collisionFilterGroup & group::kSolid) == 0) return false;
    const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Parts of a compound can differ in layer, so the choice waits until addSingleResult knows the
    // child.
    if (object.getCollisionShape()->isCompound()) return true;
    return takes(BulletCollider::from(object, -1));
}

bool LayerRayCallback::takes(const BulletCollider* hit) const {
    return hit && hit->active() && (engine::Layers::mask(hit->collider().gameObject().layer()) & layerMask_) != 0;
}

btScalar LayerRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
    // A compound's child is named by its index; a single shape has none.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    const BulletCollider* hit = BulletCollider::from(*result.m_collisionObject, child);
    // Returning the fraction unchanged lets the ray go on past a refused collider to those behind
    // it.
    if (!takes(hit)) return m_closestHitFraction;
    if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    collider_ = &hit->collider();
    normal_ = normalInWorldSpace ? result.m_hitNormalLocal
                                 : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return m_closestHitFraction;
}

} // namespace platform
