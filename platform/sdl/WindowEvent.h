#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The keys the game answers to. The arrows and W, A, S, D are one key each, by where the key sits on
/// the keyboard, not by the letter a layout prints on it.
enum class Key {
    Up,
    Down,
    Left,
    Right,
    Space,
    Enter,
    Escape,
    Backspace,
    Tab,
    M,
    Plus,
    Minus,
    N,
    LeftBracket,
    RightBracket,
    F11,
    F12
};

/// The game controller's buttons the game answers to; the pad's four directions are Up to Right.
enum class ControllerButton { A, B, Start, Up, Down, Left, Right };

/// One thing that happened at the window, in plain terms: the platform's own events (SDL's, or a
/// browser's) are decoded into these, so the front end above never sees the platform's types.
struct WindowEvent {
    enum class Type {
        Quit,
        FocusLost,
        FocusGained,
        Hidden, ///< minimised or otherwise out of sight
        Shown,
        Resized,
        PointerDown, ///< the mouse's left button or a finger
        PointerMove,
        PointerUp,
        KeyDown,
        KeyUp,
        Text,        ///< text typed into the field being edited
        Composition, ///< the text an input method is composing, not yet typed
        ButtonDown,
        ButtonUp,
        Stick,         ///< the controller's left stick moved
        ControllerGone ///< the controller in use was unplugged
    };
    /// The pointer id of the mouse; a finger has an id of its own.
    static constexpr std::int64_t kMouse = -1;

    Type type = Type::Quit;
    std::int64_t pointer = kMouse; ///< pointer events: which pointer
    engine::Vec2 position{0.0f};   ///< pointer events: window coordinates, pixels from the top left
    Key key = Key::Space;          ///< key events
    bool repeat = false;           ///< KeyDown: the key is held and repeats
    ControllerButton button = ControllerButton::A;
    engine::Vec2 stick{0.0f}; ///< Stick: both axes in [-1, 1], y growing downwards
    std::string text;         ///< Text, Composition: UTF-8
};

/// The key of a name as the window's script writes it ("Escape", "Return", "W", "Up", "+"), in any
/// letter case; nullopt for a key the game does not answer to.
std::optional<Key> keyNamed(std::string_view name);
/// The controller button of a name ("A", "B", "Start", "Up", "Down", "Left", "Right"), in any letter case.
std::optional<ControllerButton> controllerButtonNamed(std::string_view name);

} // namespace platform
