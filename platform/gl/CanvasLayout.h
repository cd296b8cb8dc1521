#pragma once

#include "engine/core/Math.h"

#include <glm/mat4x4.hpp>

namespace platform {

/// Where the 1280 x 720 reference canvas of the interface sits in a window: as large as fits with its
/// aspect kept, centred, with bars on the two sides that are left over. Canvas coordinates have their
/// origin at the canvas centre, x to the right and y up; window coordinates are pixels from the top left.
class CanvasLayout {
public:
    static constexpr float kWidth = 1280.0f;
    static constexpr float kHeight = 720.0f;

    CanvasLayout(int windowWidth, int windowHeight);

    /// Window pixels per canvas pixel.
    float scale() const { return scale_; }
    /// The canvas rectangle in window pixels: left, top, width, height.
    glm::vec4 rect() const { return {left_, top_, kWidth * scale_, kHeight * scale_}; }
    engine::Vec2 toCanvas(engine::Vec2 window) const;
    engine::Vec2 toWindow(engine::Vec2 canvas) const;
    /// Canvas coordinates to clip space, for drawing in a viewport of the whole window.
    glm::mat4 projection() const;

private:
    float windowWidth_;
    float windowHeight_;
    float scale_;
    float left_;
    float top_;
};

} // namespace platform
