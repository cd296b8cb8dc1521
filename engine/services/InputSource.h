#pragma once

#include "engine/core/Math.h"

namespace engine {

/// What the input devices say for one frame. Edges (down, up) hold for the whole frame: its physics
/// steps and its frame update see the same values.
struct InputState {
    bool pointerHeld = false;
    bool pointerDown = false;   ///< went down this frame
    bool pointerUp = false;     ///< released this frame
    Vec2 pointerPosition{0.0f}; ///< in reference-canvas pixels
    float horizontal = 0.0f;    ///< joystick axis "Horizontal", in [-1, 1]
    float vertical = 0.0f;      ///< joystick axis "Vertical", in [-1, 1]
};

/// A source of input, polled once at the start of every frame.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual InputState poll() = 0;
};

} // namespace engine
