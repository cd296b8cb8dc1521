/*
 * Tracks one drag and turns its offset from the press point into a steering vector.
 */
#include "platform/sdl/FloatingJoystick.h"

#include <glm/geometric.hpp>

namespace platform {

void FloatingJoystick::press(engine::Vec2 position) {
    held_ = true;
    origin_ = position;
    axes_ = engine::Vec2(0.0f);
}

void FloatingJoystick::drag(engine::Vec2 position) {
    if (!held_) return;
    engine::Vec2 deflection = (position - origin_) / kReach;
    const float length = glm::length(deflection);
    // Dividing by the length keeps the direction: a drag of (180, 0) gives (2, 0) and is cut to
    // (1, 0).
    if (length > 1.0f) deflection /= length;
    axes_ = deflection;
}

void FloatingJoystick::release() {
    held_ = false;
    axes_ = engine::Vec2(0.0f);
}

} // namespace platform
