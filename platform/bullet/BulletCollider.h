#pragma once

#include "platform/bullet/ColliderShape.h"

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>

class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;
class btTransform;

namespace engine {
class Collider;
class GameObject;
} // namespace engine

namespace platform {

class BulletBody;

/// What the Bullet world holds for one engine collider. It always owns the collider's shape. A solid
/// collider of a body lends that shape to the body's compound (a part); a trigger, or a solid collider with
/// no body, is a collision object of its own, kept at the collider's world pose.
class BulletCollider {
public:
    /// `ordinal` orders colliders by creation, for the order of contact events.
    BulletCollider(engine::Collider& collider, std::uint64_t ordinal, btCollisionWorld& world);
    ~BulletCollider();
    BulletCollider(const BulletCollider&) = delete;
    BulletCollider& operator=(const BulletCollider&) = delete;

    engine::Collider& collider() const { return *collider_; }
    std::uint64_t ordinal() const { return ordinal_; }
    bool isTrigger() const { return role_ == Role::Trigger; }
    /// The key of the body this collider belongs to (0: none); no contacts between parts of one body.
    std::uint64_t bodyKey() const { return bodyKey_; }
    /// The body whose compound holds this collider's shape, if any.
    BulletBody* partOf() const { return partOf_; }
    btCollisionShape* shape() const { return shape_.get(); }
    /// The collider, and the body it is a part of, are enabled, active and not going away.
    bool active() const;
    /// Changes each time the shape is rebuilt.
    unsigned revision() const { return revision_; }

    /// Rebuilds the shape when the collider's size or scale changed; false for a collider with no shape.
    bool refreshShape();
    /// Takes the collider out of the simulation.
    void leave();
    /// Makes the collider a part of `body` (its own object, if any, leaves the world).
    void joinBody(BulletBody& body);
    /// Places the collider's own object at its world pose, as a trigger or a solid piece of scenery;
    /// `bodyKey` names the body a trigger moves with (0: none).
    void place(std::uint64_t bodyKey);
    /// The collider's pose in the frame of a body on `bodyObject` (an ancestor or its own object), from
    /// local values only so it stays bit-identical while the hierarchy in between does not change.
    btTransform poseIn(const engine::GameObject& bodyObject) const;

    /// The collider behind a collision object (for a body, behind its compound child `childIndex`).
    static BulletCollider* from(const btCollisionObject& object, int childIndex);

private:
    enum class Role { Off, Part, Solid, Trigger };
    void removeObject();

    engine::Collider* collider_;
    std::uint64_t ordinal_;
    btCollisionWorld* world_;
    ColliderShape params_;
    std::unique_ptr<btCollisionShape> shape_;
    unsigned revision_ = 0;
    Role role_ = Role::Off;
    std::uint64_t bodyKey_ = 0;
    BulletBody* partOf_ = nullptr;
    std::unique_ptr<btCollisionObject> object_;
    int group_ = 0; ///< broadphase group the own object is in the world with; 0: not in the world
    engine::Vec3 placedPosition_{0.0f};
    engine::Quat placedRotation_{1, 0, 0, 0};
    std::uint64_t placedRevision_ = 0; ///< the transform's revision when the pose was last derived
    engine::Vec3 placedCenter_{0.0f};
};

} // namespace platform
