#pragma once

#include "engine/core/Math.h"

namespace platform {

/// The on-screen joystick of mouse and touch play: it appears where the press begins, and dragging away
/// from that point steers. Positions are canvas pixels (y up); the axes are the drag divided by the
/// stick's reach, kept inside the unit circle, so a full drag in any direction gives length 1.
class FloatingJoystick {
public:
    static constexpr float kReach = 90.0f; ///< canvas pixels of drag for a full deflection

    void press(engine::Vec2 position);
    void drag(engine::Vec2 position);
    void release();

    bool held() const { return held_; }
    /// Where the press began (the stick's base is drawn there).
    engine::Vec2 origin() const { return origin_; }
    /// The knob's position: the origin plus the deflection times the reach.
    engine::Vec2 knob() const { return origin_ + axes_ * kReach; }
    /// "Horizontal" and "Vertical"; (0, 0) when not held.
    engine::Vec2 axes() const { return axes_; }

private:
    bool held_ = false;
    engine::Vec2 origin_{0.0f};
    engine::Vec2 axes_{0.0f};
};

} // namespace platform
