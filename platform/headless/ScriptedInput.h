#pragma once

#include "engine/services/InputSource.h"

namespace platform {

/// Input set by calls instead of devices: the primary pointer's held state and the two joystick axes.
///
/// Every press and release is seen by some poll, in order, one edge per poll: a press shows as pointerDown
/// on the first poll after it, a release as pointerUp. A press and a release between two polls are
/// therefore seen as down on the first poll (held during that frame) and up on the next.
class ScriptedInput : public engine::InputSource {
public:
    /// Presses (true) or releases (false) the pointer; pressing while pressed, or releasing while
    /// released, changes nothing.
    void setPointer(bool down);
    /// Sets the axes "Horizontal" and "Vertical" until changed. Throws std::invalid_argument naming the axis
    /// when a value is outside [-1, 1] or not a number; the axes are then left as they were.
    void setAxes(float horizontal, float vertical);

    engine::InputState poll() override;

private:
    bool latestHeld_ = false;   ///< as the last setPointer left it
    bool reportedHeld_ = false; ///< as the last poll reported it
    int pendingEdges_ = 0;      ///< presses and releases not yet reported
    float horizontal_ = 0.0f;
    float vertical_ = 0.0f;
};

} // namespace platform
