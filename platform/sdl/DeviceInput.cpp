/*
 * Merges touch, keyboard and controller into one pointer state and one pair of axes. Each handler
 * updates its own piece of device state and then calls apply, which works out the result from all
 * of them and pushes it into the ScriptedInput. Because the whole is rebuilt each time, letting go
 * of one device does not release the pointer while another still holds it.
 */
#include "platform/sdl/DeviceInput.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <iterator>

namespace platform {

bool DeviceInput::plays(Key key) {
    return key == Key::Up || key == Key::Down || key == Key::Left || key == Key::Right || key == Key::Space;
}

void DeviceInput::pointerPressed(engine::Vec2 canvas) {
    joystick_.press(canvas);
    apply();
}

void DeviceInput::pointerMoved(engine::Vec2 canvas) {
    if (!joystick_.held()) return;
    joystick_.drag(canvas);
    apply();
}

void DeviceInput::pointerReleased() {
    if (!joystick_.held()) return;
    joystick_.release();
    apply();
}

void DeviceInput::key(Key key, bool down) {
    if (!plays(key)) return;
    // plays has already limited the key to the five that have a slot in keys_.
    keys_[static_cast<int>(key)] = down;
    apply();
}

void DeviceInput::stick(float x, float y) {
    // Pushing the stick up arrives as -1 and becomes +1, since the game's vertical axis grows
    // upwards.
    stick_ = engine::Vec2(std::clamp(x, -1.0f, 1.0f), std::clamp(-y, -1.0f, 1.0f));
    apply();
}

void DeviceInput::tapButton(bool down) {
    tapButton_ = down;
    apply();
}

void DeviceInput::releaseAll() {
    joystick_.release();
    std::fill(std::begin(keys_), std::end(keys_), false);
    tapButton_ = false;
    stick_ = engine::Vec2(0.0f);
    apply();
}

void DeviceInput::apply() {
    const auto down = [this](Key k) { return keys_[static_cast<int>(k)]; };
    const engine::Vec2 keyAxes(static_cast<float>(down(Key::Right)) - static_cast<float>(down(Key::Left)),
                               static_cast<float>(down(Key::Up)) - static_cast<float>(down(Key::Down)));
    // Left and Right together cancel out in keyAxes but still count here, so the pointer stays
    // held.
    const bool keysSteer = down(Key::Up) || down(Key::Down) || down(Key::Left) || down(Key::Right);
    const float stickLength = glm::length(stick_);
    const bool stickSteers = stickLength > kStickDeadZone;

    engine::Vec2 axes(0.0f);
    // One source steers at a time: the on-screen joystick first, then the keys, then the
    // controller.
    if (joystick_.held()) {
        axes = joystick_.axes();
    } else if (keysSteer && keyAxes != engine::Vec2(0.0f)) {
        // A diagonal is as fast as a straight line, as on the on-screen stick.
        axes = glm::normalize(keyAxes);
    } else if (stickSteers) {
        // Past the dead zone the stick's range starts again from 0.
        const float scaled = std::min(1.0f, (stickLength - kStickDeadZone) / (1.0f - kStickDeadZone));
        // A deflection of 0.625 gives (0.625 - 0.25) / 0.75 = 0.5. The cap matters in the corners,
        // where the length can exceed 1.
        axes = stick_ / stickLength * scaled;
    }
    const bool held = joystick_.held() || keysSteer || stickSteers || down(Key::Space) || tapButton_;
    target_->setAxes(axes.x, axes.y);
    target_->setPointer(held);
}

} // namespace platform
