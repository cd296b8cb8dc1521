#pragma once

#include "engine/core/Math.h"

#include <glm/mat4x4.hpp>

namespace platform {

/// How the interface canvas covers a window of any shape. The interface is laid out in a reference box
/// of 1280 x 720 canvas units (720 x 1280 in a window taller than wide); the window shows that box as
/// large as it fits, and the canvas reaches on to the window's edges along its longer side, so pieces
/// anchored to an edge or a corner (presentation/CanvasAnchor) sit at the window's own. On 16:9 and
/// longer shapes this scales the interface by the window's shorter side. Canvas coordinates have their
/// origin at the window's centre, x to the right and y up; window coordinates are pixels from the top
/// left.
class CanvasLayout {
public:
    static constexpr float kLong = 1280.0f;
    static constexpr float kShort = 720.0f;

    CanvasLayout(int windowWidth, int windowHeight);

    /// Window pixels per canvas unit.
    float scale() const { return scale_; }
    /// The whole window in canvas units.
    engine::Vec2 size() const { return {windowWidth_ / scale_, windowHeight_ / scale_}; }
    bool portrait() const { return windowHeight_ > windowWidth_; }
    engine::Vec2 toCanvas(engine::Vec2 window) const;
    engine::Vec2 toWindow(engine::Vec2 canvas) const;
    /// Canvas coordinates to clip space, for drawing in a viewport of the whole window.
    glm::mat4 projection() const;

private:
    float windowWidth_;
    float windowHeight_;
    float scale_;
};

} // namespace platform
