#pragma once

#include "engine/services/InputSource.h"

#include <string_view>

namespace engine {

/// This frame's input as behaviours read it.
class Input {
public:
    bool pointerDown() const { return state_.pointerDown; }
    bool pointerHeld() const { return state_.pointerHeld; }
    bool pointerUp() const { return state_.pointerUp; }
    Vec2 pointerPosition() const { return state_.pointerPosition; }
    /// "Horizontal" or "Vertical", clamped to [-1, 1]; 0 for any other name.
    float axis(std::string_view name) const;
    const InputState& state() const { return state_; }

private:
    friend class World;
    InputState state_;
};

} // namespace engine
