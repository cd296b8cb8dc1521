#pragma once

#include "platform/headless/ScriptedInput.h"
#include "platform/sdl/FloatingJoystick.h"
#include "platform/sdl/WindowEvent.h"

namespace platform {

/// Turns the devices of a person into the game's input: the primary pointer and the two joystick axes of
/// a ScriptedInput, which the world polls once a frame (so a press and release within one frame is still
/// seen as a press, then a release).
///
/// Running needs the pointer held, so every way of steering holds it: a mouse or touch press (the floating
/// joystick), a direction key, the controller's left stick out of its dead zone, Space or the controller's
/// A. Letting go of the last of them is the release that stops the run and dashes.
class DeviceInput {
public:
    /// Left stick deflection (of 1) below which the stick counts as centred.
    static constexpr float kStickDeadZone = 0.25f;

    explicit DeviceInput(ScriptedInput& target) : target_(&target) {}

    /// The arrows (W A S D) and Space: the keys that play.
    static bool plays(Key key);

    /// The pointer the interface did not take: mouse or the first touch, in canvas pixels (y up).
    void pointerPressed(engine::Vec2 canvas);
    void pointerMoved(engine::Vec2 canvas);
    void pointerReleased();
    /// A key that plays pressed or let go; other keys are ignored.
    void key(Key key, bool down);
    /// The controller's left stick axes in [-1, 1] (y grows downwards, as controllers report it).
    void stick(float x, float y);
    /// Controller A: a tap, as Space.
    void tapButton(bool down);
    /// Everything let go (the window lost focus).
    void releaseAll();

    const FloatingJoystick& joystick() const { return joystick_; }

private:
    void apply();

    ScriptedInput* target_;
    FloatingJoystick joystick_;
    bool keys_[5] = {}; ///< held, by Key from Up to Space
    bool tapButton_ = false;
    engine::Vec2 stick_{0.0f};
};

} // namespace platform
