#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <vector>

namespace platform {

/// How strongly each name label over a crowd is drawn: labels near the edge of the view fade, and of two
/// labels that overlap on screen the one farther from the view's centre (where the follow camera keeps the
/// player) gives way. Boxes are in screen pixels; the buffers are kept from frame to frame.
class LabelFade {
public:
    struct Box {
        engine::Vec2 centre;
        engine::Vec2 size;
    };

    static constexpr float kFar = 0.55f;      ///< strength at the view's edge and beyond
    static constexpr float kCovered = 0.3f;   ///< factor for a label under a stronger one
    static constexpr float kFadeStart = 0.6f; ///< share of the view's half-size where fading starts

    /// One strength in [0, 1] for each box, in the order given.
    const std::vector<float>& fade(const std::vector<Box>& boxes, engine::Vec2 screen);

private:
    std::vector<std::size_t> order_;
    std::vector<float> alpha_;
};

} // namespace platform
