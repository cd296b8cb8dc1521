/*
 * Turns a looping clock into a pose. start records the resting position, scale and opacity, update
 * advances the clock, and show works out all three afresh from those records, so no error builds
 * up over the loops.
 */
#include "presentation/DragHint.h"

#include "engine/components/Image.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace {

// Shares of the period: the press, the slide, the release; the rest is a pause with nothing shown.
constexpr float kPressEnd = 0.15f;
constexpr float kSlideEnd = 0.7f;
constexpr float kReleaseEnd = 0.85f;

// Eases in and out: 0, 0.5 and 1 map to themselves, and the slope is zero at both ends.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

} // namespace

void DragHint::describe(engine::ClassBuilder<DragHint>& b) {
    b.field("reach", &DragHint::reach).field("period", &DragHint::period).field("clock", &DragHint::clock);
}

void DragHint::start() {
    origin_ = transform().localPosition();
    scale_ = transform().localScale();
    if (const auto* image = gameObject().getComponent<engine::Image>()) alpha_ = image->color.a;
    show();
}

void DragHint::update() {
    // A period of zero or less has no remainder to take, so the hint keeps the pose start gave it.
    if (period <= 0.0f) return;
    clock = std::fmod(clock + world().time().deltaTime(), period);
    show();
}

void DragHint::show() {
    const float t = period > 0.0f ? std::clamp(clock / period, 0.0f, 1.0f) : 0.0f;
    float along = 0.0f, size = 1.0f, opacity = 1.0f;
    if (t < kPressEnd) {
        const float k = t / kPressEnd;
        size = 1.4f - 0.4f * k;
        opacity = k;
    } else if (t < kSlideEnd) {
        // With a period of 2 seconds the slide runs from 0.3 to 1.4 seconds and is half way at
        // 0.85.
        along = smooth((t - kPressEnd) / (kSlideEnd - kPressEnd));
    } else if (t < kReleaseEnd) {
        const float k = (t - kSlideEnd) / (kReleaseEnd - kSlideEnd);
        along = 1.0f;
        size = 1.0f + 0.5f * k;
        opacity = 1.0f - k;
    } else {
        // along is back at 0 here, so the jump to the origin happens while the image is fully
        // transparent.
        opacity = 0.0f;
    }
    transform().setLocalPosition(origin_ + reach * along);
    transform().setLocalScale(scale_ * size);
    if (auto* image = gameObject().getComponent<engine::Image>()) image->color.a = alpha_ * opacity;
}
