#pragma once

#include "platform/sdl/WindowEvent.h"

#include <SDL.h>

#include <optional>

namespace platform {

/// Turns SDL's events into WindowEvents: the one place, inside platform/sdl, where SDL's event types are
/// read. It opens the first game controller plugged in and closes it when it goes. The mouse events SDL
/// makes up for touches, mouse buttons other than the left, keys and buttons the game does not answer
/// to, and the other controllers' events decode to nothing.
class SdlEventDecoder {
public:
    SdlEventDecoder() = default;
    ~SdlEventDecoder();
    SdlEventDecoder(const SdlEventDecoder&) = delete;
    SdlEventDecoder& operator=(const SdlEventDecoder&) = delete;

    /// `windowSize` (window coordinates) places a touch, which SDL gives from 0 to 1 across the window.
    std::optional<WindowEvent> decode(const SDL_Event& event, engine::Vec2 windowSize);

    /// The arrows, W A S D and Space by where they sit (scancode); the other keys by what they are.
    static std::optional<Key> keyOf(const SDL_Keysym& key);
    static std::optional<ControllerButton> buttonOf(Uint8 button);

private:
    std::optional<WindowEvent> controllerEvent(const SDL_Event& event);

    SDL_GameController* controller_ = nullptr;
    SDL_JoystickID controllerId_ = -1;
    engine::Vec2 stick_{0.0f};
};

} // namespace platform
