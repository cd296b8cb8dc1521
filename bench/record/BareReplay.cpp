/*
 * Replays recorded physics steps in a plain Bullet world and measures what the stepping alone
 * costs. For each step, place() writes the recorded poses and velocities and adds or removes
 * bodies until the world holds what the recording lists; replay() then advances it by the recorded
 * time. Bodies and shapes are built on first use by liveOf() and build() and kept for later steps.
 * Since the recorded state is written again before each step, the motion can't drift away from the
 * recording.
 */
#include "bench/record/BareReplay.h"

#include "bench/record/ThreadClock.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>

namespace bench {

namespace {
using Clock = std::chrono::steady_clock;
double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }
} // namespace

// Bullet's world keeps plain pointers to the other four parts and owns none of them, so they must
// outlive it.
BareReplay::BareReplay(const BulletRecording& recording)
    : recording_(recording), configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    world_->setGravity(btVector3(0, -9.81f, 0));
}

// Takes the objects out while both they and the world still exist, so the result does not depend
// on the order in which members are destroyed.
BareReplay::~BareReplay() {
    for (Live& l : live_)
        if (l.inWorld) world_->removeCollisionObject(l.object.get());
}

// shapes_ owns the result, because Bullet's objects and compounds hold only plain pointers to
// their shapes. Children are built by recursion and so are stored before their compound.
btCollisionShape* BareReplay::build(const RecordedShape& s) {
    std::unique_ptr<btCollisionShape> shape;
    switch (s.type) {
    case BOX_SHAPE_PROXYTYPE: shape = std::make_unique<btBoxShape>(s.dims); break;
    case SPHERE_SHAPE_PROXYTYPE: shape = std::make_unique<btSphereShape>(s.dims.x()); break;
    case CAPSULE_SHAPE_PROXYTYPE:
        // dims.x is the radius and dims.y half the distance between the cap centres, which Bullet
        // wants in full: (0.5, 0.5) becomes radius 0.5 and height 1, a capsule 2 long.
        if (s.axis == 0) shape = std::make_unique<btCapsuleShapeX>(s.dims.x(), 2 * s.dims.y());
        else if (s.axis == 2) shape = std::make_unique<btCapsuleShapeZ>(s.dims.x(), 2 * s.dims.y());
        else shape = std::make_unique<btCapsuleShape>(s.dims.x(), 2 * s.dims.y());
        break;
    // Whatever is not a box, sphere or capsule is built as a compound of its children.
    default: {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(s.children.size()));
        for (const auto& [pose, child] : s.children) compound->addChildShape(pose, build(child));
        shape = std::move(compound);
    }
    }
    shapes_.push_back(std::move(shape));
    return shapes_.back().get();
}

// Returns the body for a recording index, building it the first time it is asked for. Growing
// live_ can move its entries, so a reference from an earlier call must not be kept across this
// one.
BareReplay::Live& BareReplay::liveOf(std::uint32_t index) {
    // The recording may have grown since the last step: bodies seen for the first time.
    if (index >= live_.size()) live_.resize(recording_.bodies().size());
    Live& l = live_[index];
    if (l.object) return l;
    const RecordedBody& b = recording_.bodies()[index];
    // A compound of one child is that child's shape, placed at the child's pose.
    const bool single = b.shape.type == COMPOUND_SHAPE_PROXYTYPE && b.shape.children.size() == 1;
    btCollisionShape* shape = build(single ? b.shape.children.front().second : b.shape);
    // Remembers where the unwrapped child sat in its compound, for place() to add to each recorded
    // pose.
    l.offset = single ? b.shape.children.front().first : btTransform::getIdentity();
    if (b.rigid) {
        // The recording holds the inverse: 0.5 gives a mass of 2, and 0 stays 0, Bullet's mark for
        // a body that forces can't move.
        const btScalar mass = b.inverseMass > 0 ? 1 / b.inverseMass : 0;
        auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape));
        body->setFlags(b.rigidFlags);
        // The constructor was given no inertia, so the recorded inverse is set directly, and the
        // world-space tensor is then recomputed from it.
        body->setInvInertiaDiagLocal(b.inverseInertia);
        body->updateInertiaTensor();
        body->setDamping(b.linearDamping, b.angularDamping);
        body->setLinearFactor(b.linearFactor);
        body->setAngularFactor(b.angularFactor);
        l.object = std::move(body);
    } else {
        l.object = std::make_unique<btCollisionObject>();
        l.object->setCollisionShape(shape);
    }
    // Comes after construction because the rigid body's constructor sets the static flag from the
    // mass, and the recorded flags must have the last word.
    l.object->setCollisionFlags(b.collisionFlags);
    l.object->setFriction(b.friction);
    l.object->setRestitution(b.restitution);
    return l;
}

// Brings the world to the state recorded just before the given step. Each body listed is stamped
// with the step's index, and bodies without that stamp are removed at the end.
void BareReplay::place(std::size_t index) {
    const RecordedStep& step = recording_.steps()[index];
    const long stamp = static_cast<long>(index);
    for (std::size_t i = step.first; i < step.first + step.count; ++i) {
        const RecordedState& s = recording_.states()[i];
        const RecordedBody& b = recording_.bodies()[s.body];
        Live& l = liveOf(s.body);
        l.lastStep = stamp;
        // The offset is applied in the body's own frame: an unrotated body at (3, 0, 0) with an
        // offset of (0, 1, 0) puts its shape at (3, 1, 0).
        const btTransform pose = btTransform(btQuaternion(s.rotation[0], s.rotation[1], s.rotation[2], s.rotation[3]),
                                             btVector3(s.position[0], s.position[1], s.position[2])) *
                                 l.offset;
        l.object->setWorldTransform(pose);
        if (auto* body = btRigidBody::upcast(l.object.get())) {
            // Bullet works out a kinematic body's velocity from its previous interpolation pose
            // and its new pose, so both are left for it to handle. Other rigid bodies get the
            // recorded values.
            if (!(b.collisionFlags & btCollisionObject::CF_KINEMATIC_OBJECT)) {
                body->setInterpolationWorldTransform(pose);
                body->setLinearVelocity(btVector3(s.linear[0], s.linear[1], s.linear[2]));
                body->setAngularVelocity(btVector3(s.angular[0], s.angular[1], s.angular[2]));
            }
        }
        if (!l.inWorld) {
            if (auto* body = btRigidBody::upcast(l.object.get())) {
                world_->addRigidBody(body, b.group, b.mask);
                // Must follow addRigidBody, which gives a dynamic body the world's gravity and
                // would overwrite the recorded one.
                body->setGravity(b.gravity);
            } else {
                world_->addCollisionObject(l.object.get(), b.group, b.mask);
            }
            l.inWorld = true;
            inWorld_.push_back(s.body);
        }
        // The plain setter refuses to change a body whose deactivation or simulation is disabled;
        // the forced one writes the recorded state regardless.
        l.object->forceActivationState(s.activation);
    }
    // What the game's world no longer held leaves this one too.
    std::size_t kept = 0;
    // Compacts the list in place: with 4, 7 and 9 in the world and 7 not in this step, 9 moves to
    // the second slot and the list shrinks to two.
    for (std::uint32_t body : inWorld_) {
        Live& l = live_[body];
        if (l.lastStep == stamp) {
            inWorld_[kept++] = body;
            continue;
        }
        if (auto* rigid = btRigidBody::upcast(l.object.get())) world_->removeRigidBody(rigid);
        else world_->removeCollisionObject(l.object.get());
        // The object itself stays in live_, so a body that comes back is added again without being
        // rebuilt.
        l.inWorld = false;
    }
    inWorld_.resize(kept);
}

// Covers the steps from `from` up to but not including `to`. Placing the bodies is left out of
// both the wall and the CPU time.
StepCost BareReplay::replay(std::size_t from, std::size_t to) {
    StepCost spent;
    for (std::size_t i = from; i < to; ++i) {
        place(i);
        const double cpu = ThreadClock::now();
        const auto start = Clock::now();
        // Zero substeps make Bullet take the recorded time as one single step.
        world_->stepSimulation(recording_.steps()[i].dt, 0);
        spent.seconds += seconds(start, Clock::now());
        spent.cpu += ThreadClock::span(cpu, ThreadClock::now());
    }
    return spent;
}

// Times the whole loop, placing included, and so gives more than the seconds replay() reports.
double BareReplay::replayAll(std::size_t from, std::size_t to) {
    const auto start = Clock::now();
    replay(from, to);
    return seconds(start, Clock::now());
}

} // namespace bench
