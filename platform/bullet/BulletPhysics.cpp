/*
 * Keeps one record per engine collider and rigidbody and drives them through each step: refresh
 * the cached entry lists, settle the colliders, settle the bodies, advance Bullet, write the
 * stepped bodies back and collect contact events. Records are made on first sight, kept in maps
 * keyed by component address and dropped through componentRemoved. Raycasts query the same Bullet
 * world, so they see the state the last step left there.
 */
#include "platform/bullet/BulletPhysics.h"

#include "platform/bullet/BulletBody.h"
#include "platform/bullet/BulletCollider.h"
#include "platform/bullet/BulletContacts.h"
#include "platform/bullet/BulletSupport.h"
#include "platform/bullet/BulletWorld.h"
#include "platform/bullet/LayerRayCallback.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace platform {

namespace {
// A ray asked to reach "forever" stops here, far beyond any arena.
constexpr float kFarthestRay = 1e4f;

// Bullet keeps contact manifolds and pair algorithms in pools made up front, 4096 of each unless told;
// writing them out costs a session's start several megabytes of fresh pages. The largest world in the
// benchmarks (200 fighters) has fewer than a hundred pairs at once; past the pools Bullet allocates.
btDefaultCollisionConstructionInfo collisionPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}
} // namespace

BulletPhysics::BulletPhysics()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(collisionPools())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<BulletWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get())),
      contacts_(std::make_unique<BulletContacts>()) {
    world_->setGravity(btVector3(0, kGravity, 0));
}

BulletPhysics::~BulletPhysics() {
    // Bodies go first: their compounds hold the colliders' shapes.
    bodies_.clear();
    // Each collider takes its own object out of world_ as it is destroyed, so the world has to
    // outlive this map.
    colliders_.clear();
}

void BulletPhysics::step(engine::World& world, float dt, std::vector<engine::ContactEvent>& events) {
    refreshEntries(world);
    // Colliders go before bodies: this stages the solid parts that syncBodies then commits.
    syncColliders();
    syncBodies();
    if (watcher_) watcher_(*world_, dt);
    // With zero substeps allowed, Bullet takes dt as one variable step; a dt of practically zero
    // advances nothing.
    world_->stepSimulation(dt, 0);
    for (BulletBody* body : stepping_) body->writeBack();
    contacts_->collect(*dispatcher_, events);
}

std::optional<engine::RayHit> BulletPhysics::raycast(const engine::Vec3& origin, const engine::Vec3& direction,
                                                     float maxDistance, std::uint32_t layerMask) {
    const float length = glm::length(direction);
    // The negated comparisons also turn away NaN, and the division below never sees a zero length.
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
    const float reach = std::min(maxDistance, kFarthestRay);
    const engine::Vec3 to = origin + direction / length * reach;
    LayerRayCallback nearest(layerMask);
    world_->rayTest(toBullet(origin), toBullet(to), nearest);
    if (!nearest.collider()) return std::nullopt;
    const float fraction = nearest.m_closestHitFraction;
    engine::RayHit hit;
    hit.collider = nearest.collider();
    hit.point = origin + (to - origin) * fraction;
    hit.normal = glm::normalize(toEngine(nearest.normal()));
    // With maxDistance 50 and a fraction of 0.25 this is 12.5, however long direction was, because
    // the ray was built from its unit vector.
    hit.distance = fraction * reach;
    return hit;
}

// The entry lists may still point at the erased record. They are next read in step, after
// refreshEntries, so the world's structure revision must have changed by then.
void BulletPhysics::componentRemoved(engine::Component& component) {
    if (auto it = colliders_.find(&component); it != colliders_.end()) {
        if (BulletBody* body = it->second->partOf()) body->removePart(*it->second);
        colliders_.erase(it);
    } else if (auto jt = bodies_.find(&component); jt != bodies_.end()) {
        jt->second->releaseParts();
        bodies_.erase(jt);
    }
}

BulletCollider& BulletPhysics::recordOf(engine::Collider& collider) {
    auto& slot = colliders_[&collider];
    // Colliders and bodies draw from one counter. The map holds records by pointer, so their
    // addresses survive rehashing and the entry lists can keep them.
    if (!slot) slot = std::make_unique<BulletCollider>(collider, nextOrdinal_++, *world_);
    return *slot;
}

BulletBody& BulletPhysics::recordOf(engine::Rigidbody& rigidbody) {
    auto& slot = bodies_[&rigidbody];
    if (!slot) slot = std::make_unique<BulletBody>(rigidbody, nextOrdinal_++, *world_);
    return *slot;
}

void BulletPhysics::refreshEntries(const engine::World& world) {
    if (world.structureRevision() == entriesRevision_) return;
    entriesRevision_ = world.structureRevision();
    colliderEntries_.clear();
    for (engine::Collider* c : world.colliders()) {
        if (!c) continue;
        BulletCollider& record = recordOf(*c);
        engine::Rigidbody* rigidbody = c->attachedRigidbody();
        colliderEntries_.push_back({&record, rigidbody ? &recordOf(*rigidbody) : nullptr});
    }
    bodyEntries_.clear();
    for (engine::Rigidbody* rigidbody : world.rigidbodies())
        if (rigidbody) bodyEntries_.push_back(&recordOf(*rigidbody));
}

void BulletPhysics::syncColliders() {
    for (const ColliderEntry& entry : colliderEntries_) {
        BulletCollider& record = *entry.collider;
        const engine::Collider& c = record.collider();
        // The order matters: a collider out of the simulation is not measured, so a size change
        // made meanwhile is picked up when it returns.
        if (!simulated(c) || !record.refreshShape()) {
            record.leave();
            continue;
        }
        // A trigger on a body stays a separate object but carries the body's key, by which contact
        // gathering skips that body's own colliders.
        if (entry.body && !c.isTrigger) entry.body->stage(record);
        else record.place(entry.body ? entry.body->key() : 0);
    }
}

void BulletPhysics::syncBodies() {
    stepping_.clear();
    for (BulletBody* body : bodyEntries_) {
        body->commitParts();
        if (body->prepare()) stepping_.push_back(body);
    }
}

} // namespace platform
