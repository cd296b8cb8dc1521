/*
 * Translates SDL events into the window's own event type and yields nothing for those it has no
 * use for. decode handles window, mouse, touch, keyboard and text events itself and passes what
 * remains to controllerEvent. The only state kept between events belongs to the controller: one is
 * open at a time, along with its instance id and the last stick position.
 */
#include "platform/sdl/SdlEventDecoder.h"

namespace platform {

namespace {

using Type = WindowEvent::Type;

// Sets only the type; callers fill in the fields that go with it, and the rest keep their
// defaults.
WindowEvent plain(Type type) {
    WindowEvent e;
    e.type = type;
    return e;
}

WindowEvent pointer(Type type, std::int64_t id, engine::Vec2 position) {
    WindowEvent e = plain(type);
    e.pointer = id;
    e.position = position;
    return e;
}

} // namespace

SdlEventDecoder::~SdlEventDecoder() {
    // SDL must still be running at this point, so the decoder has to be destroyed before SDL_Quit.
    if (controller_) SDL_GameControllerClose(controller_);
}

std::optional<Key> SdlEventDecoder::keyOf(const SDL_Keysym& key) {
    // The keys that play go by their place on the keyboard, not their label: on a French layout
    // the keys marked Z Q S D steer as W A S D do.
    switch (key.scancode) {
    case SDL_SCANCODE_W:
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_S:
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_A:
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_D:
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_SPACE: return Key::Space;
    default: break;
    }
    // These go by the symbol the layout assigns, so M is wherever the layout puts it. A key
    // matched by position above never gets this far.
    switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_m: return Key::M;
    case SDLK_PLUS:
    // On a US keyboard plus is Shift with the equals key, and sym does not reflect Shift, so the
    // equals key has to count as plus.
    case SDLK_EQUALS:
    case SDLK_KP_PLUS: return Key::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return Key::Minus;
    case SDLK_n: return Key::N;
    case SDLK_LEFTBRACKET: return Key::LeftBracket;
    case SDLK_RIGHTBRACKET: return Key::RightBracket;
    case SDLK_F11: return Key::F11;
    case SDLK_F12: return Key::F12;
    default: return std::nullopt;
    }
}

std::optional<ControllerButton> SdlEventDecoder::buttonOf(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return ControllerButton::A;
    case SDL_CONTROLLER_BUTTON_B: return ControllerButton::B;
    case SDL_CONTROLLER_BUTTON_START: return ControllerButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return ControllerButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return ControllerButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return ControllerButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return ControllerButton::Right;
    default: return std::nullopt;
    }
}

std::optional<WindowEvent> SdlEventDecoder::decode(const SDL_Event& event, engine::Vec2 windowSize) {
    switch (event.type) {
    case SDL_QUIT: return plain(Type::Quit);
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: return plain(Type::FocusLost);
        case SDL_WINDOWEVENT_FOCUS_GAINED: return plain(Type::FocusGained);
        // Hiding and minimizing fold into one type, as do their opposites below, so a receiver
        // should cope with the same event twice in a row.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: return plain(Type::Hidden);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: return plain(Type::Shown);
        // SDL sends this for every size change, whether made by the user or by the program, and
        // follows it with SDL_WINDOWEVENT_RESIZED only in some cases. Handling both would report
        // one change twice.
        case SDL_WINDOWEVENT_SIZE_CHANGED: return plain(Type::Resized);
        default: return std::nullopt;
        }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL can also report a touch as a mouse event under SDL_TOUCH_MOUSEID; dropping those
        // keeps one finger from arriving as two pointers.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
        return pointer(event.type == SDL_MOUSEBUTTONDOWN ? Type::PointerDown : Type::PointerUp, WindowEvent::kMouse,
                       {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
        // Motion is passed on whether or not a button is down; DeviceInput ignores moves without a
        // press.
        return pointer(Type::PointerMove, WindowEvent::kMouse,
                       {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const Type type = event.type == SDL_FINGERDOWN ? Type::PointerDown
                          : event.type == SDL_FINGERUP ? Type::PointerUp
                                                       : Type::PointerMove;
        // SDL gives finger positions as fractions of the window, so x = 0.5 in a window 1280 wide
        // becomes 640. windowSize must be in the units of mouse positions for the two to agree.
        // The finger id lets the receiver tell several touches apart.
        return pointer(type, event.tfinger.fingerId, engine::Vec2(event.tfinger.x, event.tfinger.y) * windowSize);
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const std::optional<Key> key = keyOf(event.key.keysym);
        if (!key) return std::nullopt;
        WindowEvent e = plain(event.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp);
        e.key = *key;
        // A held key sends further key-downs; the flag sets them apart from a fresh press.
        e.repeat = event.key.repeat != 0;
        return e;
    }
    case SDL_TEXTINPUT:
    case SDL_TEXTEDITING: {
        WindowEvent e = plain(event.type == SDL_TEXTINPUT ? Type::Text : Type::Composition);
        // Text input is final, while editing text is an input method's unfinished composition,
        // which the next such event replaces.
        e.text = event.type == SDL_TEXTINPUT ? event.text.text : event.edit.text;
        return e;
    }
    default: return controllerEvent(event);
    }
}

std::optional<WindowEvent> SdlEventDecoder::controllerEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        if (!controller_) {
            // In an added event, which is a device index, but in the other controller events it is
            // an instance id. The id is therefore looked up once here and kept for the comparisons
            // below.
            controller_ = SDL_GameControllerOpen(event.cdevice.which);
            if (controller_) controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
        }
        return std::nullopt;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (!controller_ || event.cdevice.which != controllerId_) return std::nullopt;
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
        // No real controller has the instance id -1, so later axis and button events match nothing
        // until another one is opened.
        controllerId_ = -1;
        // Without this, the next controller's first x movement would carry the old one's y along.
        stick_ = engine::Vec2(0.0f);
        return plain(Type::ControllerGone);
    case SDL_CONTROLLERAXISMOTION: {
        if (event.caxis.which != controllerId_) return std::nullopt;
        // The raw range is -32768 to 32767, so full left comes out slightly below -1;
        // DeviceInput::stick clamps it.
        const float value = static_cast<float>(event.caxis.value) / 32767.0f;
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = value;
        else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = value;
        else return std::nullopt;
        WindowEvent e = plain(Type::Stick);
        // SDL reports one axis per event, so the remembered other axis is sent along and the
        // receiver gets the whole stick position.
        e.stick = stick_;
        return e;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const std::optional<ControllerButton> button = buttonOf(event.cbutton.button);
        // Buttons of a controller other than the open one are dropped, as are those without a
        // mapping.
        if (event.cbutton.which != controllerId_ || !button) return std::nullopt;
        WindowEvent e = plain(event.type == SDL_CONTROLLERBUTTONDOWN ? Type::ButtonDown : Type::ButtonUp);
        e.button = *button;
        return e;
    }
    default: return std::nullopt;
    }
}

} // namespace platform
