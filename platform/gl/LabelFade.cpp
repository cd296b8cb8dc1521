/*
 * Computes label strengths in two passes: first by distance from the screen's centre, then a
 * single reduction for labels that overlap a nearer one.
 */
#include "platform/gl/LabelFade.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace platform {

namespace {

// Boxes overlap when the gap is negative on both axes; merely touching edges do not count.
bool overlap(const LabelFade::Box& a, const LabelFade::Box& b) {
    const engine::Vec2 gap = glm::abs(a.centre - b.centre) - (a.size + b.size) * 0.5f;
    return gap.x < 0.0f && gap.y < 0.0f;
}

} // namespace

const std::vector<float>& LabelFade::fade(const std::vector<Box>& boxes, engine::Vec2 screen) {
    const engine::Vec2 middle = screen * 0.5f;
    // At least 1, so an empty screen does not divide by zero.
    const float half = std::max(1.0f, std::min(middle.x, middle.y));
    const auto reach = [&](const Box& b) { return glm::length(b.centre - middle) / half; };

    alpha_.assign(boxes.size(), 1.0f);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const float t = std::clamp((reach(boxes[i]) - kFadeStart) / (1.0f - kFadeStart), 0.0f, 1.0f);
        // At reach 0.8, t is 0.5 and the strength 0.775; if covered as well, 0.2325.
        alpha_[i] = 1.0f + (kFar - 1.0f) * t;
    }
    // Nearest the centre first: each label gives way to every nearer one it overlaps.
    order_.resize(boxes.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    // Stable, so equally distant labels keep their input order.
    std::stable_sort(order_.begin(), order_.end(),
                     [&](std::size_t a, std::size_t b) { return reach(boxes[a]) < reach(boxes[b]); });
    for (std::size_t k = 1; k < order_.size(); ++k)
        for (std::size_t j = 0; j < k; ++j)
            if (overlap(boxes[order_[k]], boxes[order_[j]])) {
                // Applied once, however many nearer labels overlap this one.
                alpha_[order_[k]] *= kCovered;
                break;
            }
    return alpha_;
}

} // namespace platform
