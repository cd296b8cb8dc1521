#pragma once

#include "engine/physics/PhysicsBackend.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace platform {

class BulletBody;
class BulletCollider;
class BulletContacts;
class BulletWorld;

/// The world's physics on Bullet. Each engine Rigidbody is one Bullet body whose compound shape holds the
/// solid colliders of its object and of descendants without a body of their own; a solid collider with no
/// body is a piece of static scenery; every trigger is a collision object of its own that follows its
/// object. All of them are made once and then moved; shapes are rebuilt only when colliders change.
///
/// A step takes over what code changed (poses, settings, velocities, impulses), leaves out whatever is
/// disabled, inactive or going away, advances Bullet by exactly one internal step of dt (gravity -9.81 on Y),
/// writes poses and velocities back and reports the touches of that step in a fixed order. Solid pairs
/// touch only when one side is a dynamic body; a trigger reports what overlaps it when it or the other
/// side belongs to a body, never its own body's colliders.
class BulletPhysics : public engine::PhysicsBackend {
public:
    static constexpr float kGravity = -9.81f;

    BulletPhysics();
    ~BulletPhysics() override;
    BulletPhysics(const BulletPhysics&) = delete;
    BulletPhysics& operator=(const BulletPhysics&) = delete;

    void step(engine::World& world, float dt, std::vector<engine::ContactEvent>& events) override;
    std::optional<engine::RayHit> raycast(const engine::Vec3& origin, const engine::Vec3& direction, float maxDistance,
                                          std::uint32_t layerMask) override;
    void componentRemoved(engine::Component& component) override;

    /// Called with Bullet's world just before each of its steps, once the step's bodies and poses are
    /// in place (the benchmarks record what Bullet is given, to replay it on bare Bullet).
    using StepWatcher = std::function<void(const btDiscreteDynamicsWorld&, float dt)>;
    void watchSteps(StepWatcher watcher) { watcher_ = std::move(watcher); }

private:
    BulletCollider& recordOf(engine::Collider& collider);
    BulletBody& recordOf(engine::Rigidbody& rigidbody);
    /// Takes the world's colliders and bodies again, with the body each collider belongs to, when a
    /// component came or went or an object moved to another parent since the last step.
    void refreshEntries(const engine::World& world);
    void syncColliders();
    void syncBodies();

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<BulletWorld> world_;
    std::unique_ptr<BulletContacts> contacts_;

    std::unordered_map<const engine::Component*, std::unique_ptr<BulletCollider>> colliders_;
    std::unordered_map<const engine::Component*, std::unique_ptr<BulletBody>> bodies_;
    /// A collider of the world, in the world's order, and the body it belongs to (nullptr: none).
    struct ColliderEntry {
        BulletCollider* collider;
        BulletBody* body;
    };
    std::vector<ColliderEntry> colliderEntries_;
    std::vector<BulletBody*> bodyEntries_; ///< the world's bodies, in its order
    std::uint64_t entriesRevision_ = 0;    ///< the world's structure revision the entries were taken at
    std::vector<BulletBody*> stepping_;    ///< bodies in this step, in creation order
    std::uint64_t nextOrdinal_ = 1;
    StepWatcher watcher_;
};

} // namespace platform
