#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <LinearMath/btTransform.h>

class btCompoundShape;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {
class Rigidbody;
}

namespace platform {

class BulletCollider;

/// The Bullet body of one engine Rigidbody. Its shape is a compound of the solid colliders on the body's
/// object and on descendants without a body of their own, each placed relative to the body's object;
/// the compound is rebuilt only when that set of colliders or one of their shapes changes. A body of one
/// collider whose pose within the body cannot make it turn about another point (the collider sits at the
/// body's origin, or the body's rotation is locked) takes that collider's shape itself, placed at the
/// collider's pose: Bullet then meets it with its plain shape-to-shape tests, which need no memory per pair.
/// The compound still gives its mass properties, so the body moves the same either way.
class BulletBody {
public:
    /// `key` tells this body's colliders apart from others' (never 0, never reused).
    BulletBody(engine::Rigidbody& rigidbody, std::uint64_t key, btDiscreteDynamicsWorld& world);
    ~BulletBody();
    BulletBody(const BulletBody&) = delete;
    BulletBody& operator=(const BulletBody&) = delete;

    std::uint64_t key() const { return key_; }
    /// The Rigidbody is enabled, on an active object and not going away.
    bool active() const;
    /// The collider of compound child `childIndex`, nullptr for none.
    BulletCollider* partAt(int childIndex) const;

    /// Lists `part` among this step's colliders of the body, in creation order.
    void stage(BulletCollider& part);
    /// Takes the colliders staged since the last call as the body's shape.
    void commitParts();
    /// Drops a collider that is going away, at once.
    void removePart(const BulletCollider& part);
    /// Lets every part go (the body is going away); they find their place again at the next step.
    void releaseParts();
    /// Builds the compound again from the parts and their shapes.
    void rebuildShape();

    /// Before a step: takes the Rigidbody's settings, enters or leaves the world, and takes over a pose,
    /// velocity or impulse set by code. True when the body takes part in the step.
    bool prepare();
    /// After a step: the pose goes back to the transform, the velocities to the Rigidbody.
    void writeBack();

private:
    struct Part {
        BulletCollider* collider;
        btTransform pose;
        unsigned revision;
    };
    void applySettings();
    void updateMass();
    void setInWorld(bool in);
    void takeOverPose();
    /// Where a move by code from `from` to `to` ends: short of the still scenery in its way for a short
    /// move, at `to` otherwise.
    btVector3 sweptOrigin(const btVector3& from, const btTransform& to) const;
    void takeOverMotion();
    /// Whether the one part's own shape can stand for the compound (see the class comment).
    bool plainShapeFits() const;
    /// The body's world pose for its object at `pose`, and back.
    btTransform bodyPose(const btTransform& objectPose) const { return objectPose * offset_; }
    btTransform objectPose(const btTransform& bodyPose) const { return bodyPose * offset_.inverse(); }

    engine::Rigidbody* rigidbody_;
    std::uint64_t key_;
    btDiscreteDynamicsWorld* world_;
    std::unique_ptr<btCompoundShape> compound_;
    bool plain_ = false;                              ///< the body's shape is its one part's own
    btTransform offset_ = btTransform::getIdentity(); ///< the shape's pose in the object's frame when plain_
    std::unique_ptr<btRigidBody> body_;
    std::vector<Part> parts_;
    std::vector<Part> staged_;
    bool inWorld_ = false;
    bool kinematic_ = false;
    bool massDirty_ = true;
    float mass_ = 0.0f;
    // The drags Bullet's damping was last derived from (not a number: none yet).
    float appliedDrag_ = std::numeric_limits<float>::quiet_NaN();
    float appliedAngularDrag_ = std::numeric_limits<float>::quiet_NaN();
    engine::Vec3 placedPosition_{0.0f};
    engine::Quat placedRotation_{1, 0, 0, 0};
};

} // namespace platform
