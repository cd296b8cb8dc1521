/*
 * Fits the reference box into the window with one scale for both axes and converts points with it;
 * y changes sign because pixels count down and canvas units up.
 */
#include "platform/gl/CanvasLayout.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace platform {

// At least one pixel each way keeps the scale above zero, which the divisions by it need.
CanvasLayout::CanvasLayout(int windowWidth, int windowHeight)
    : windowWidth_(static_cast<float>(std::max(1, windowWidth))),
      windowHeight_(static_cast<float>(std::max(1, windowHeight))) {
    const engine::Vec2 box = portrait() ? engine::Vec2(kShort, kLong) : engine::Vec2(kLong, kShort);
    // A 1920 x 1200 window gives min(1.5, 1.67) = 1.5.
    scale_ = std::min(windowWidth_ / box.x, windowHeight_ / box.y);
}

engine::Vec2 CanvasLayout::toCanvas(engine::Vec2 window) const {
    return {(window.x - windowWidth_ / 2.0f) / scale_, (windowHeight_ / 2.0f - window.y) / scale_};
}

engine::Vec2 CanvasLayout::toWindow(engine::Vec2 canvas) const {
    return {windowWidth_ / 2.0f + canvas.x * scale_, windowHeight_ / 2.0f - canvas.y * scale_};
}

glm::mat4 CanvasLayout::projection() const {
    const engine::Vec2 half = size() * 0.5f;
    return glm::ortho(-half.x, half.x, -half.y, half.y, -1.0f, 1.0f);
}

} // namespace platform
