#include "platform/gl/CameraShake.h"

#include <cmath>

namespace platform {

engine::Vec2 CameraShake::offset(float now) const {
    const float t = now - started_;
    if (t < 0.0f || t >= kSeconds) return engine::Vec2(0.0f);
    const float left = 1.0f - t / kSeconds;
    // Two unrelated quick wobbles, so the picture jitters rather than sways along a line.
    return engine::Vec2(std::sin(t * 71.0f), std::cos(t * 53.0f)) * (kReach * left * left);
}

} // namespace platform
