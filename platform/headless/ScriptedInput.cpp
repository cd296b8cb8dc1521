/*
 * Turns pointer and axis settings into per-frame input states. setPointer only counts changes and
 * poll replays them one at a time, while the axes go straight into the next poll.
 */
#include "platform/headless/ScriptedInput.h"

#include <stdexcept>
#include <string>

namespace platform {

namespace {

void checkAxis(const char* name, float value) {
    // Written so that NaN fails too.
    if (!(value >= -1.0f && value <= 1.0f)) {
        throw std::invalid_argument(std::string("axis \"") + name + "\" must be in [-1, 1], not " +
                                    std::to_string(value));
    }
}

} // namespace

void ScriptedInput::setPointer(bool down) {
    // Dropping repeats keeps the edges strictly alternating, which lets a plain count stand in for
    // a queue.
    if (down == latestHeld_) return;
    latestHeld_ = down;
    ++pendingEdges_;
}

void ScriptedInput::setAxes(float horizontal, float vertical) {
    checkAxis("Horizontal", horizontal);
    checkAxis("Vertical", vertical);
    horizontal_ = horizontal;
    vertical_ = vertical;
}

engine::InputState ScriptedInput::poll() {
    engine::InputState state;
    if (pendingEdges_ > 0) {
        // Edges alternate, so the next one always flips what was last reported.
        --pendingEdges_;
        // Press, release, press before any poll leaves a count of 3, and the next three polls
        // report down, up, down.
        reportedHeld_ = !reportedHeld_;
        state.pointerDown = reportedHeld_;
        state.pointerUp = !reportedHeld_;
    }
    state.pointerHeld = reportedHeld_;
    state.horizontal = horizontal_;
    state.vertical = vertical_;
    return state;
}

} // namespace platform
