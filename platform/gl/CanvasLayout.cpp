#include "platform/gl/CanvasLayout.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace platform {

CanvasLayout::CanvasLayout(int windowWidth, int windowHeight)
    : windowWidth_(static_cast<float>(std::max(1, windowWidth))),
      windowHeight_(static_cast<float>(std::max(1, windowHeight))),
      scale_(std::min(windowWidth_ / kWidth, windowHeight_ / kHeight)), left_((windowWidth_ - kWidth * scale_) / 2.0f),
      top_((windowHeight_ - kHeight * scale_) / 2.0f) {}

engine::Vec2 CanvasLayout::toCanvas(engine::Vec2 window) const {
    return {(window.x - left_) / scale_ - kWidth / 2.0f, kHeight / 2.0f - (window.y - top_) / scale_};
}

engine::Vec2 CanvasLayout::toWindow(engine::Vec2 canvas) const {
    return {left_ + (canvas.x + kWidth / 2.0f) * scale_, top_ + (kHeight / 2.0f - canvas.y) * scale_};
}

glm::mat4 CanvasLayout::projection() const {
    // The window's edges in canvas coordinates, so bars show whatever lies beyond the canvas.
    const engine::Vec2 topLeft = toCanvas({0.0f, 0.0f});
    const engine::Vec2 bottomRight = toCanvas({windowWidth_, windowHeight_});
    return glm::ortho(topLeft.x, bottomRight.x, bottomRight.y, topLeft.y, -1.0f, 1.0f);
}

} // namespace platform
