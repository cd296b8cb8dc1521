#pragma once

#include "bench/record/BulletRecording.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace bench {

/// What bare Bullet's steps took: wall seconds and the thread's processor seconds.
struct StepCost {
    double seconds = 0;
    double cpu = 0;
};

/// A plain btDiscreteDynamicsWorld stepping what a BulletRecording holds: before each step every object
/// is put where the game had it (entering or leaving the world as it did), then bare Bullet takes the
/// step. Shapes are Bullet's plain ones: a compound of one child at its body's origin is that child's shape.
class BareReplay {
public:
    explicit BareReplay(const BulletRecording& recording);
    ~BareReplay();
    BareReplay(const BareReplay&) = delete;
    BareReplay& operator=(const BareReplay&) = delete;

    /// Replays the recording's steps [from, to); returns what Bullet's step alone took.
    StepCost replay(std::size_t from, std::size_t to);
    /// The same, with the seconds of placing the objects counted too.
    double replayAll(std::size_t from, std::size_t to);

private:
    struct Live {
        std::unique_ptr<btCollisionObject> object;
        btTransform offset; ///< the plain shape's pose in the recorded body's frame
        long lastStep = -1;
        bool inWorld = false;
    };
    btCollisionShape* build(const RecordedShape& shape);
    Live& liveOf(std::uint32_t body);
    void place(std::size_t step);

    const BulletRecording& recording_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<Live> live_;
    std::vector<std::uint32_t> inWorld_;
};

} // namespace bench
