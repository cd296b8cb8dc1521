/*
 * Redraws one terminal line in place: update writes when the label or the whole second is new, and
 * the widest text since the last clear tells how much to blank.
 */
#include "app/ProgressLine.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <utility>

namespace app {

namespace {

std::size_t digits(long value) {
    std::size_t count = 1;
    for (; value >= 10; value /= 10) ++count;
    return count;
}

} // namespace

void ProgressLine::begin(std::string label) {
    label_ = std::move(label);
    // No whole second is negative, so the next update draws even if the second is unchanged.
    shown_ = -1;
}

void ProgressLine::update(double seconds) {
    const long whole = std::lround(std::floor(std::max(seconds, 0.0)));
    if (whole == shown_) return;
    shown_ = whole;
    // "game 2/5" at 34 s: 8 + 2 + 2 + 2 = 14 characters.
    const std::size_t width = label_.size() + 2 + digits(whole) + 2;
    terminal_ << '\r' << label_ << ": " << whole << " s";
    // A shorter line than the last leaves the rest of it blanked.
    for (std::size_t i = width; i < width_; ++i) terminal_ << ' ';
    width_ = std::max(width_, width);
    terminal_.flush();
}

void ProgressLine::clear() {
    if (width_ == 0) return;
    terminal_ << '\r';
    for (std::size_t i = 0; i < width_; ++i) terminal_ << ' ';
    terminal_ << '\r';
    terminal_.flush();
    width_ = 0;
    shown_ = -1;
}

} // namespace app
