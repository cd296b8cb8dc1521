#include "platform/bullet/BulletBody.h"

#include "platform/bullet/BulletCollider.h"
#include "platform/bullet/BulletSupport.h"

#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Bullet reads a mass of 0 as "static"; a dynamic body is never lighter than this.
constexpr btScalar kLightest = 1e-4f;

// A move by code up to this far in one step is swept against still scenery and stops at it, so a body
// pushed along by code (a dash) cannot pass through a wall; a longer move is a jump and is taken as it is.
constexpr btScalar kSweptMove = 1.0f;
// A swept move stops this far short of what it hit, so the body ends touching, not inside.
constexpr btScalar kSweepSkin = 0.01f;
// A surface whose normal has more than this upward (or downward) part is a floor, not a wall.
constexpr btScalar kFloorNormal = 0.7f;

// The nearest side of a still solid (static scenery or a kinematic body) that a sweep runs into. A
// surface facing along the move (the shape leaving what it touches) does not stop it, nor does one
// facing up or down (the floor it stands on, which a resting body slightly sinks into).
class StillSceneryHit : public btCollisionWorld::ClosestConvexResultCallback {
public:
    StillSceneryHit(const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), move_(to - from) {
        m_collisionFilterGroup = group::kDynamic;
        m_collisionFilterMask = group::kStatic | group::kKinematic;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.dot(move_) >= 0 || std::abs(normal.y()) > kFloorNormal) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    btVector3 move_;
};

// Drag is a rate per second (speed falls as exp(-drag * t)); Bullet keeps (1 - damping) of it each second.
btScalar damping(float drag) { return 1.0f - std::exp(-std::max(drag, 0.0f)); }
} // namespace

BulletBody::BulletBody(engine::Rigidbody& rigidbody, std::uint64_t key, btDiscreteDynamicsWorld& world)
    : rigidbody_(&rigidbody), key_(key), world_(&world), compound_(std::make_unique<btCompoundShape>()) {
    body_ = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, compound_.get()));
    body_->setUserIndex(static_cast<int>(ObjectKind::Body));
    body_->setUserPointer(this);
}

BulletBody::~BulletBody() { setInWorld(false); }

bool BulletBody::active() const { return simulated(*rigidbody_); }

BulletCollider* BulletBody::partAt(int childIndex) const {
    // A plain shape has no children: Bullet names no index for it.
    if (plain_) return parts_.empty() ? nullptr : parts_.front().collider;
    if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= parts_.size()) return nullptr;
    return parts_[static_cast<std::size_t>(childIndex)].collider;
}

void BulletBody::stage(BulletCollider& part) {
    part.joinBody(*this);
    staged_.push_back({&part, part.poseIn(rigidbody_->gameObject()), part.revision()});
}

void BulletBody::commitParts() {
    const bool sameParts =
        std::equal(staged_.begin(), staged_.end(), parts_.begin(), parts_.end(),
                   [](const Part& a, const Part& b) { return a.collider == b.collider && a.revision == b.revision; });
    if (!sameParts) {
        parts_.swap(staged_);
        rebuildShape();
    } else {
        // Same colliders: only children that moved within the body are placed again.
        bool moved = false;
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            if (staged_[i].pose == parts_[i].pose) continue;
            parts_[i].pose = staged_[i].pose;
            compound_->updateChildTransform(static_cast<int>(i), parts_[i].pose, false);
            moved = true;
        }
        if (moved && plain_) {
            rebuildShape(); // the shape's pose is the body's own
        } else if (moved) {
            compound_->recalculateLocalAabb();
            massDirty_ = true;
            body_->activate(true);
        }
    }
    staged_.clear();
}

void BulletBody::removePart(const BulletCollider& part) {
    parts_.erase(std::remove_if(parts_.begin(), parts_.end(), [&](const Part& p) { return p.collider == &part; }),
                 parts_.end());
    rebuildShape();
}

void BulletBody::releaseParts() {
    for (const Part& p : parts_)
        if (p.collider->partOf() == this) p.collider->leave();
    parts_.clear();
    rebuildShape();
}

void BulletBody::rebuildShape() {
    // Out of the world and back, so Bullet forgets the pairs and contact points of the old shape.
    const bool wasIn = inWorld_;
    setInWorld(false);
    auto fresh = std::make_unique<btCompoundShape>(true, static_cast<int>(parts_.size()));
    for (Part& p : parts_) {
        p.revision = p.collider->revision();
        fresh->addChildShape(p.pose, p.collider->shape());
    }
    // The object stays where it is while the body's own pose moves to the new shape's.
    const btTransform object = objectPose(body_->getWorldTransform());
    const btTransform objectBefore = objectPose(body_->getInterpolationWorldTransform());
    compound_ = std::move(fresh);
    plain_ = plainShapeFits();
    offset_ = plain_ ? parts_.front().pose : btTransform::getIdentity();
    body_->setCollisionShape(plain_ ? parts_.front().collider->shape() : compound_.get());
    body_->setWorldTransform(bodyPose(object));
    body_->setInterpolationWorldTransform(bodyPose(objectBefore));
    massDirty_ = true;
    if (wasIn) setInWorld(true);
}

bool BulletBody::plainShapeFits() const {
    if (parts_.size() != 1 || !parts_.front().collider->shape()) return false;
    const engine::Rigidbody& rb = *rigidbody_;
    const btTransform& pose = parts_.front().pose;
    const bool atOrigin = pose.getOrigin().isZero() && pose.getRotation() == btQuaternion::getIdentity();
    return atOrigin || (rb.lockRotationX && rb.lockRotationY && rb.lockRotationZ);
}

bool BulletBody::prepare() {
    if (!active()) {
        setInWorld(false);
        return false;
    }
    applySettings();
    if (inWorld_) {
        takeOverPose();
    } else {
        // Entering, or back after a time out of the world: at the object's pose and at rest.
        const engine::Transform& t = rigidbody_->transform();
        placedPosition_ = t.position();
        placedRotation_ = t.rotation();
        const btTransform pose = bodyPose(toBullet(placedPosition_, placedRotation_));
        const btVector3 zero(0, 0, 0);
        body_->setWorldTransform(pose);
        body_->setInterpolationWorldTransform(pose);
        body_->setLinearVelocity(zero);
        body_->setAngularVelocity(zero);
        body_->setInterpolationLinearVelocity(zero);
        body_->setInterpolationAngularVelocity(zero);
        body_->clearForces();
        setInWorld(true);
    }
    takeOverMotion();
    return true;
}

void BulletBody::writeBack() {
    engine::Transform& t = rigidbody_->transform();
    if (!kinematic_) {
        const btTransform pose = objectPose(body_->getWorldTransform());
        t.setPosition(toEngine(pose.getOrigin()));
        t.setRotation(toEngine(pose.getRotation()));
        // Read back, so a pose the code leaves alone compares equal at the next step.
        placedPosition_ = t.position();
        placedRotation_ = t.rotation();
    }
    rigidbody_->syncFromPhysics(toEngine(body_->getLinearVelocity()), toEngine(body_->getAngularVelocity()));
}

void BulletBody::applySettings() {
    const engine::Rigidbody& rb = *rigidbody_;
    // A change of the rotation locks may change which shape the body takes.
    if (plainShapeFits() != plain_) rebuildShape();
    const bool switched = rb.isKinematic != kinematic_;
    const bool wasIn = inWorld_;
    if (switched) {
        // Its broadphase group changes with it.
        setInWorld(false);
        kinematic_ = rb.isKinematic;
    }
    if (switched || massDirty_ || rb.mass != mass_) updateMass();
    if (switched && wasIn) setInWorld(true);

    if (rb.drag != appliedDrag_ || rb.angularDrag != appliedAngularDrag_) {
        appliedDrag_ = rb.drag;
        appliedAngularDrag_ = rb.angularDrag;
        body_->setDamping(damping(rb.drag), damping(rb.angularDrag));
    }
    if (rb.useGravity) {
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(world_->getGravity());
    } else {
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
    body_->setLinearFactor(btVector3(1, rb.lockPositionY ? 0 : 1, 1));
    body_->setAngularFactor(btVector3(rb.lockRotationX ? 0 : 1, rb.lockRotationY ? 0 : 1, rb.lockRotationZ ? 0 : 1));
}

void BulletBody::updateMass() {
    mass_ = rigidbody_->mass;
    massDirty_ = false;
    int flags = body_->getCollisionFlags();
    if (kinematic_) {
        // Bullet's kinematic body: no mass, moved by code.
        body_->setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        const btScalar mass = std::max(mass_, kLightest);
        btVector3 inertia(0, 0, 0);
        compound_->calculateLocalInertia(mass, inertia);
        body_->setMassProps(mass, inertia);
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    body_->setCollisionFlags(flags);
    body_->updateInertiaTensor();
}

void BulletBody::setInWorld(bool in) {
    if (in == inWorld_) return;
    if (in) {
        const int g = kinematic_ ? group::kKinematic : group::kDynamic;
        world_->addRigidBody(body_.get(), g, group::maskFor(g));
        body_->forceActivationState(kinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    } else {
        world_->removeRigidBody(body_.get());
    }
    inWorld_ = in;
}

void BulletBody::takeOverPose() {
    const engine::Transform& t = rigidbody_->transform();
    const engine::Vec3 position = t.position();
    const engine::Quat rotation = t.rotation();
    if (position == placedPosition_ && rotation == placedRotation_) return;
    btTransform pose = bodyPose(toBullet(position, rotation));
    if (!kinematic_) pose.setOrigin(sweptOrigin(body_->getWorldTransform().getOrigin(), pose));
    body_->setWorldTransform(pose);
    // A dynamic body jumps there, keeping its velocity; a kinematic one is swept there, so Bullet derives
    // its velocity and it pushes what is in the way.
    if (!kinematic_) body_->setInterpolationWorldTransform(pose);
    body_->activate(true);
    placedPosition_ = position;
    placedRotation_ = rotation;
}

btVector3 BulletBody::sweptOrigin(const btVector3& from, const btTransform& to) const {
    const btVector3 move = to.getOrigin() - from;
    const btScalar length = move.length();
    if (length < SIMD_EPSILON || length > kSweptMove) return to.getOrigin();
    btScalar fraction = 1;
    const btTransform start(to.getBasis(), from);
    // Each convex shape of the body, at its pose in the body's frame.
    auto sweep = [&](const btCollisionShape* shape, const btTransform& local) {
        if (!shape->isConvex()) return;
        const btTransform a = start * local;
        const btTransform b = to * local;
        StillSceneryHit hit(a.getOrigin(), b.getOrigin());
        world_->convexSweepTest(static_cast<const btConvexShape*>(shape), a, b, hit);
        if (hit.hasHit()) fraction = std::min(fraction, hit.m_closestHitFraction);
    };
    if (plain_) sweep(body_->getCollisionShape(), btTransform::getIdentity());
    else
        for (int i = 0; i < compound_->getNumChildShapes(); ++i)
            sweep(compound_->getChildShape(i), compound_->getChildTransform(i));
    if (fraction >= 1) return to.getOrigin();
    return from + move * std::max<btScalar>(0, fraction - kSweepSkin / length);
}

void BulletBody::takeOverMotion() {
    engine::Rigidbody& rb = *rigidbody_;
    if (rb.takeVelocityWrite()) {
        // Locked axes stay still even when code asks otherwise.
        body_->setLinearVelocity(toBullet(rb.velocity()) * body_->getLinearFactor());
        body_->setAngularVelocity(toBullet(rb.angularVelocity()) * body_->getAngularFactor());
        body_->activate(true);
    }
    const engine::Vec3 impulse = rb.takePendingImpulse();
    if (impulse != engine::Vec3(0.0f)) {
        body_->applyCentralImpulse(toBullet(impulse));
        body_->activate(true);
    }
}

} // namespace platform
