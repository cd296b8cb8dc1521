#pragma once

#include "engine/core/Math.h"

namespace platform {

/// A short shake of the picture, not of the camera: an offset across the view that the renderer adds to
/// its view matrix alone, dying away over `kSeconds` of game time (so a pause holds it).
class CameraShake {
public:
    static constexpr float kSeconds = 0.4f;
    static constexpr float kReach = 0.35f; ///< world units at the start

    /// Starts (or restarts) a shake at game time `now`.
    void start(float now) { started_ = now; }
    void stop() { started_ = kIdle; }
    /// The offset across the view (x right, y up) at game time `now`; zero when no shake runs.
    engine::Vec2 offset(float now) const;

private:
    static constexpr float kIdle = -1.0e9f;
    float started_ = kIdle;
};

} // namespace platform
