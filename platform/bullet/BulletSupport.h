#pragma once
// Pieces every part of the Bullet back end shares: conversions, collision groups, what takes part in a step.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

#include <btBulletDynamicsCommon.h>

namespace platform {

inline btVector3 toBullet(const engine::Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBullet(const engine::Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBullet(const engine::Vec3& position, const engine::Quat& rotation) {
    return btTransform(toBullet(rotation), toBullet(position));
}
inline engine::Vec3 toEngine(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline engine::Quat toEngine(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

/// A collider or body is in the simulation while enabled, not going away, on an active object.
inline bool simulated(const engine::Component& c) {
    return c.enabled() && !c.destroyPending() && !c.gameObject().destroyPending() && c.gameObject().activeInHierarchy();
}

/// What a Bullet collision object's user index says it is; its user pointer is then the BulletBody or
/// the BulletCollider.
enum class ObjectKind : int { Body = 1, Collider = 2 };

/// Broadphase groups. Two solid shapes meet only when one of them is a dynamic body; a trigger meets
/// any shape when it or the other side belongs to a body (so still scenery never reports to itself).
namespace group {
constexpr int kDynamic = 1 << 0;
constexpr int kKinematic = 1 << 1;
constexpr int kStatic = 1 << 2;
constexpr int kBodyTrigger = 1 << 3;
constexpr int kStaticTrigger = 1 << 4;
constexpr int kSolid = kDynamic | kKinematic | kStatic;

constexpr int maskFor(int g) {
    switch (g) {
    case kDynamic:
    case kBodyTrigger: return kSolid | kBodyTrigger | kStaticTrigger;
    case kKinematic: return kDynamic | kBodyTrigger | kStaticTrigger;
    case kStatic: return kDynamic | kBodyTrigger;
    case kStaticTrigger: return kDynamic | kKinematic | kBodyTrigger;
    default: return 0;
    }
}
} // namespace group

/// Contact points farther apart than this are not a touch (Bullet keeps points a little beyond contact).
constexpr btScalar kTouchDistance = 0.01f;

} // namespace platform
