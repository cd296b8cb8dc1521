#pragma once

#include "platform/headless/ScriptedInput.h"
#include "platform/sdl/FloatingJoystick.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>
#include <SDL_scancode.h>

#include <optional>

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
    enum class Key { Up, Down, Left, Right, Tap };
    /// Left stick deflection (of 1) below which the stick counts as centred.
    static constexpr float kStickDeadZone = 0.25f;

    explicit DeviceInput(ScriptedInput& target) : target_(&target) {}

    /// WASD, the arrow keys and Space; nullopt for any other key.
    static std::optional<Key> keyFor(SDL_Scancode code);

    /// The pointer the interface did not take: mouse or the first touch, in canvas pixels (y up).
    void pointerPressed(engine::Vec2 canvas);
    void pointerMoved(engine::Vec2 canvas);
    void pointerReleased();
    void key(Key key, bool down);
    /// SDL's left stick axes, scaled to [-1, 1] (y grows downwards, as SDL reports it).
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
    bool keys_[5] = {};
    bool tapButton_ = false;
    engine::Vec2 stick_{0.0f};
};

} // namespace platform
