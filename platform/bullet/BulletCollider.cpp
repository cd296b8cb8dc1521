#include "platform/bullet/BulletCollider.h"

#include "platform/bullet/BulletBody.h"
#include "platform/bullet/BulletSupport.h"

#include "engine/physics/Collider.h"

namespace platform {

BulletCollider::BulletCollider(engine::Collider& collider, std::uint64_t ordinal, btCollisionWorld& world)
    : collider_(&collider), ordinal_(ordinal), world_(&world) {}

BulletCollider::~BulletCollider() { removeObject(); }

bool BulletCollider::active() const { return simulated(*collider_) && (!partOf_ || partOf_->active()); }

bool BulletCollider::refreshShape() {
    // Once the collider has a shape its kind is known; only its size and scale are read again.
    const ColliderShape now = shape_ ? params_.remeasured(*collider_) : ColliderShape::of(*collider_);
    if (now.none()) return false;
    if (shape_ && now == params_) return true;
    params_ = now;
    removeObject(); // back in at the next place(), with the new shape
    const std::unique_ptr<btCollisionShape> old = std::move(shape_);
    shape_ = now.build();
    ++revision_;
    if (object_) object_->setCollisionShape(shape_.get());
    // The body's compound lets go of the old shape before it is deleted.
    if (partOf_) partOf_->rebuildShape();
    return true;
}

void BulletCollider::leave() {
    removeObject();
    role_ = Role::Off;
    bodyKey_ = 0;
    partOf_ = nullptr;
}

void BulletCollider::joinBody(BulletBody& body) {
    removeObject();
    role_ = Role::Part;
    bodyKey_ = body.key();
    partOf_ = &body;
}

void BulletCollider::place(std::uint64_t bodyKey) {
    role_ = collider_->isTrigger ? Role::Trigger : Role::Solid;
    bodyKey_ = bodyKey;
    partOf_ = nullptr;
    const int g = role_ == Role::Solid ? group::kStatic : bodyKey ? group::kBodyTrigger : group::kStaticTrigger;
    if (!object_) {
        object_ = std::make_unique<btCollisionObject>();
        object_->setCollisionShape(shape_.get());
        object_->setUserIndex(static_cast<int>(ObjectKind::Collider));
        object_->setUserPointer(this);
    }

    // Still scenery and triggers that did not move keep their pose: neither the transform nor the
    // collider's centre changed since it was placed.
    const engine::Transform& t = collider_->transform();
    if (t.revision() != placedRevision_ || collider_->center != placedCenter_ || group_ == 0) {
        const engine::Quat rotation = t.rotation();
        const engine::Vec3 position = t.position() + rotation * (collider_->center * t.lossyScale());
        placedRevision_ = t.revision();
        placedCenter_ = collider_->center;
        if (position != placedPosition_ || rotation != placedRotation_ || group_ == 0) {
            object_->setWorldTransform(toBullet(position, rotation));
            placedPosition_ = position;
            placedRotation_ = rotation;
            if (group_ == g) world_->updateSingleAabb(object_.get());
        }
    }
    if (group_ != g) {
        removeObject();
        const bool trigger = role_ == Role::Trigger;
        object_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                   (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        // A trigger is tested every step even when what it overlaps has gone to sleep.
        object_->forceActivationState(trigger ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        world_->addCollisionObject(object_.get(), g, group::maskFor(g));
        group_ = g;
    }
}

btTransform BulletCollider::poseIn(const engine::GameObject& bodyObject) const {
    engine::Vec3 p = collider_->center;
    engine::Quat r(1, 0, 0, 0);
    for (const engine::GameObject* o = &collider_->gameObject(); o && o != &bodyObject; o = o->transform().parent()) {
        const engine::Transform& t = o->transform();
        p = t.localPosition() + t.localRotation() * (t.localScale() * p);
        r = t.localRotation() * r;
    }
    return toBullet(p * bodyObject.transform().lossyScale(), glm::normalize(r));
}

BulletCollider* BulletCollider::from(const btCollisionObject& object, int childIndex) {
    void* owner = object.getUserPointer();
    if (object.getUserIndex() == static_cast<int>(ObjectKind::Body))
        return static_cast<BulletBody*>(owner)->partAt(childIndex);
    return static_cast<BulletCollider*>(owner);
}

void BulletCollider::removeObject() {
    if (group_ == 0) return;
    world_->removeCollisionObject(object_.get());
    group_ = 0;
}

} // namespace platform
