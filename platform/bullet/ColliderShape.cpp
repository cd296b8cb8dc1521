/*
 * Turns a collider's settings and world scale into a small comparable value, and that value into a
 * Bullet shape. The kind is found once by of; later measurements go through remeasured, which
 * keeps the kind and reads the dimensions again.
 */
#include "platform/bullet/ColliderShape.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>

namespace platform {

namespace {
// Bullet misbehaves with shapes of no size; a flattened box or a zero radius keeps this much.
constexpr float kThinnest = 1e-3f;
} // namespace

ColliderShape ColliderShape::of(const engine::Collider& collider) {
    ColliderShape kind;
    if (engine::isComponent<engine::BoxCollider>(collider)) kind.kind_ = Kind::Box;
    else if (engine::isComponent<engine::SphereCollider>(collider)) kind.kind_ = Kind::Sphere;
    else if (engine::isComponent<engine::CapsuleCollider>(collider)) kind.kind_ = Kind::Capsule;
    return kind.remeasured(collider);
}

ColliderShape ColliderShape::remeasured(const engine::Collider& collider) const {
    ColliderShape s;
    s.kind_ = kind_;
    if (kind_ == Kind::None) return s;
    // Mirrored objects have negative scale; only its magnitude matters for a size.
    const engine::Vec3 scale = glm::abs(collider.transform().lossyScale());
    switch (kind_) {
    case Kind::Box: {
        const auto* box = static_cast<const engine::BoxCollider*>(&collider);
        // Bullet takes half extents: a size of 2 at scale 3 gives 3.
        s.dims_ = glm::max(glm::abs(box->size) * scale * 0.5f, engine::Vec3(kThinnest));
        break;
    }
    case Kind::Sphere: {
        const auto* sphere = static_cast<const engine::SphereCollider*>(&collider);
        s.dims_.x = std::max(std::abs(sphere->radius) * std::max({scale.x, scale.y, scale.z}), kThinnest);
        break;
    }
    case Kind::Capsule: {
        const auto* capsule = static_cast<const engine::CapsuleCollider*>(&collider);
        s.axis_ = std::clamp(capsule->direction, 0, 2);
        // The two axes other than the capsule's own: for axis 1 these are 2 and 0.
        const float across = std::max(scale[(s.axis_ + 1) % 3], scale[(s.axis_ + 2) % 3]);
        const float radius = std::max(std::abs(capsule->radius) * across, kThinnest);
        const float height = std::abs(capsule->height) * scale[s.axis_];
        // Height includes both round caps, while Bullet wants the straight part alone: radius 0.5
        // and height 2 leave 1. A height below the diameter leaves 0, which is a sphere.
        s.dims_ = engine::Vec3(radius, std::max(height - 2.0f * radius, 0.0f), 0.0f);
        break;
    }
    case Kind::None: break;
    }
    return s;
}

std::unique_ptr<btCollisionShape> ColliderShape::build() const {
    switch (kind_) {
    case Kind::Box: return std::make_unique<btBoxShape>(btVector3(dims_.x, dims_.y, dims_.z));
    case Kind::Sphere: return std::make_unique<btSphereShape>(dims_.x);
    case Kind::Capsule:
        if (axis_ == 0) return std::make_unique<btCapsuleShapeX>(dims_.x, dims_.y);
        if (axis_ == 2) return std::make_unique<btCapsuleShapeZ>(dims_.x, dims_.y);
        return std::make_unique<btCapsuleShape>(dims_.x, dims_.y);
    case Kind::None: break;
    }
    // Reached for a value of no kind; refreshShape returns before building one.
    return nullptr;
}

} // namespace platform
