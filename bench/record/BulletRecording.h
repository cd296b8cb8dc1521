#pragma once

#include <LinearMath/btTransform.h>

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btDiscreteDynamicsWorld;

namespace bench {

/// A collision shape as Bullet was given it: a box, sphere or capsule, or a compound of such.
struct RecordedShape {
    int type = 0;            ///< Bullet's proxy type
    btVector3 dims{0, 0, 0}; ///< box: half extents with margin; sphere: radius in x; capsule: radius, half height
    int axis = 1;            ///< capsule's up axis
    std::vector<std::pair<btTransform, RecordedShape>> children;
};

/// What stays the same for one collision object while it is in the world: its shape, its broadphase
/// group and mask, flags and, for a rigid body, mass, inertia, damping, factors and gravity.
struct RecordedBody {
    RecordedShape shape;
    bool rigid = false;
    int group = 0;
    int mask = 0;
    int collisionFlags = 0;
    int rigidFlags = 0;
    btScalar inverseMass = 0;
    btVector3 inverseInertia{0, 0, 0};
    btScalar linearDamping = 0;
    btScalar angularDamping = 0;
    btVector3 linearFactor{1, 1, 1};
    btVector3 angularFactor{1, 1, 1};
    btVector3 gravity{0, 0, 0};
    btScalar friction = 0.5f;
    btScalar restitution = 0;
};

/// One object's state as a step began.
struct RecordedState {
    std::uint32_t body = 0; ///< index into BulletRecording::bodies()
    int activation = 0;
    float position[3];
    float rotation[4];
    float linear[3];
    float angular[3];
};

/// One Bullet step: its length, the frame it fell in and the states of every object in the world.
struct RecordedStep {
    float dt = 0;
    long frame = 0;
    std::size_t first = 0; ///< into BulletRecording::states()
    std::size_t count = 0;
};

/// Everything the game's Bullet world held at the start of each of its steps, so that bare Bullet can
/// step the same bodies, shapes and contacts (BareReplay).
class BulletRecording {
public:
    /// Records the world as its next step begins; `frame` tells which frame the step belongs to.
    void capture(const btDiscreteDynamicsWorld& world, float dt, long frame);

    const std::vector<RecordedBody>& bodies() const { return bodies_; }
    const std::vector<RecordedStep>& steps() const { return steps_; }
    const std::vector<RecordedState>& states() const { return states_; }

private:
    using Key = std::tuple<const btCollisionObject*, const btCollisionShape*, int, int, int, btScalar>;
    std::uint32_t bodyOf(const btCollisionObject& object);

    std::vector<RecordedBody> bodies_;
    std::vector<RecordedStep> steps_;
    std::vector<RecordedState> states_;
    std::map<Key, std::uint32_t> known_;
};

} // namespace bench
