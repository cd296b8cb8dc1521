#pragma once

#include "bench/record/BareReplay.h"
#include "bench/record/BulletRecording.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace app {
struct SimReport;
}
namespace engine {
class World;
}

namespace bench {

/// One frame as the recorder saw it.
struct FrameRecord {
    double gameTime = 0;  ///< world time after the frame
    double seconds = 0;   ///< the game's frame, the recorder's own time taken out
    double bare = 0;      ///< bare Bullet's steps of the same frame
    double cpu = 0;       ///< the game's frame in the thread's processor time, the recorder's own taken out
    double bareCpu = 0;   ///< bare Bullet's steps of the same frame in processor time
    long allocations = 0; ///< heap allocations inside the frame on its thread, the recorder's own taken out
    std::vector<std::string> events;
};

/// Times a world's frames and records its Bullet world at each step; every kBlock frames the steps so far
/// are replayed on bare Bullet, so the two are measured interleaved on a machine whose load changes.
class FrameRecorder {
public:
    static constexpr std::size_t kBlock = 30;

    /// Starts recording the world's Bullet steps; throws when its physics is not Bullet.
    void attach(engine::World& world);
    void detach(engine::World& world);
    /// Runs and times one frame of the world: `run` takes it (World::frame, or the session's frame).
    void frame(engine::World& world, const std::function<void()>& run);
    /// Replays what is left.
    void finish();
    /// Adds the watcher's events to the frames they happened in.
    void addEvents(const app::SimReport& report);

    const std::vector<FrameRecord>& frames() const { return frames_; }
    const BulletRecording& recording() const { return recording_; }

private:
    void replayUpTo(std::size_t frameEnd);

    BulletRecording recording_;
    BareReplay replay_{recording_};
    std::vector<FrameRecord> frames_;
    std::size_t replayed_ = 0;
    double ownSeconds_ = 0;
    double ownCpu_ = 0;
    long ownAllocations_ = 0;
    int boxes_ = 0;
    int probes_ = 0;
};

} // namespace bench
