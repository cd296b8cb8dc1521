#pragma once

#include <cstdint>
#include <unordered_map>

namespace platform {

/// The renderer's memory of poses between frames, keyed by an object's id: the time an animation
/// controller's pose is taken at (it stops when the controller is disabled, so a frozen fighter keeps
/// the pose it had), and how long an object has been shown (a fall plays from the moment it appears).
/// Entries not touched in a frame are dropped by `endFrame`.
class PoseClock {
public:
    /// The pose time of `id`: `time` while `running`, else the last running time (or `time` if none).
    float poseTime(std::uint64_t id, bool running, float time);
    /// Seconds since `id` was first seen in an unbroken run of frames.
    float shownFor(std::uint64_t id, float time);
    /// Forgets the ids this frame did not touch.
    void endFrame();

private:
    struct Entry {
        float time = 0.0f;
        std::int64_t seen = 0;
    };
    std::int64_t frame_ = 1;
    std::unordered_map<std::uint64_t, Entry> poses_, shown_;
};

} // namespace platform
