// SDL's events as the window's plain events: what is kept, what is dropped, and how keys and touches
// are read.
#include "platform/sdl/SdlEventDecoder.h"

#include <gtest/gtest.h>

using platform::ControllerButton;
using platform::Key;
using platform::SdlEventDecoder;
using platform::WindowEvent;
using Type = WindowEvent::Type;

namespace {

// Passed to each decode call in these tests. Only the finger test below depends on its numbers,
// because SDL gives a touch as a fraction of the window.
const engine::Vec2 kWindow{800.0f, 600.0f};

// Carries both the scancode (the key's place) and the symbol (what the layout prints there), since
// the decoder's answer can hang on either one. The event starts zeroed, so no modifier is held,
// and `repeat` stays 0 unless a test asks for an auto-repeated press.
SDL_Event keyEvent(Uint32 type, SDL_Scancode code, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// The rows whose scancode and symbol disagree show which field decides. The W place with symbol z
// still gives Up and the A place with symbol q gives Left, while the semicolon place with symbol m
// gives M. A change that read all keys by one field alone would break one of these groups. The
// last two rows are keys without a meaning here, which give an empty optional.
TEST(SdlEventDecoderKeys, SteeringKeysGoByPlaceTheOthersByWhatTheyAre) {
    struct Case {
        SDL_Scancode code;
        SDL_Keycode sym;
        std::optional<Key> key;
    };
    for (const Case c : {
             Case{SDL_SCANCODE_W, SDLK_z, Key::Up}, // W's place on any layout
             Case{SDL_SCANCODE_UP, SDLK_UP, Key::Up},
             Case{SDL_SCANCODE_A, SDLK_q, Key::Left},
             Case{SDL_SCANCODE_LEFT, SDLK_LEFT, Key::Left},
             Case{SDL_SCANCODE_S, SDLK_s, Key::Down},
             Case{SDL_SCANCODE_DOWN, SDLK_DOWN, Key::Down},
             Case{SDL_SCANCODE_D, SDLK_d, Key::Right},
             Case{SDL_SCANCODE_RIGHT, SDLK_RIGHT, Key::Right},
             Case{SDL_SCANCODE_SPACE, SDLK_SPACE, Key::Space},
             Case{SDL_SCANCODE_RETURN, SDLK_RETURN, Key::Enter},
             Case{SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, Key::Enter},
             Case{SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, Key::Escape},
             Case{SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, Key::Backspace},
             Case{SDL_SCANCODE_TAB, SDLK_TAB, Key::Tab},
             Case{SDL_SCANCODE_SEMICOLON, SDLK_m, Key::M}, // M where a layout puts it
             Case{SDL_SCANCODE_EQUALS, SDLK_EQUALS, Key::Plus},
             Case{SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, Key::Plus},
             Case{SDL_SCANCODE_MINUS, SDLK_MINUS, Key::Minus},
             Case{SDL_SCANCODE_N, SDLK_n, Key::N},
             Case{SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, Key::LeftBracket},
             Case{SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, Key::RightBracket},
             Case{SDL_SCANCODE_F11, SDLK_F11, Key::F11},
             Case{SDL_SCANCODE_F12, SDLK_F12, Key::F12},
             Case{SDL_SCANCODE_X, SDLK_x, std::nullopt},
             Case{SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, std::nullopt},
         }) {
        SDL_Keysym keysym{};
        keysym.scancode = c.code;
        keysym.sym = c.sym;
        EXPECT_EQ(SdlEventDecoder::keyOf(keysym), c.key) << SDL_GetScancodeName(c.code);
    }
}

// Scripts name keys by text, and the names must land on the same values as real key presses: "W"
// is Up just as the W place is. "return" in lower case is accepted. A name without a key, the
// empty one included, gives an empty optional, and so does a controller button outside the plain
// set.
TEST(SdlEventDecoderKeys, ScriptNamesMeetTheSameKeysAndButtons) {
    struct Case {
        const char* name;
        std::optional<Key> key;
    };
    for (const Case c : {Case{"Escape", Key::Escape}, Case{"return", Key::Enter}, Case{"W", Key::Up},
                         Case{"Up", Key::Up}, Case{"Space", Key::Space}, Case{"Backspace", Key::Backspace},
                         Case{"+", Key::Plus}, Case{"F12", Key::F12}, Case{"Q", std::nullopt}, Case{"", std::nullopt}})
        EXPECT_EQ(platform::keyNamed(c.name), c.key) << c.name;
    EXPECT_EQ(platform::controllerButtonNamed("start"), ControllerButton::Start);
    EXPECT_EQ(platform::controllerButtonNamed("B"), ControllerButton::B);
    EXPECT_EQ(platform::controllerButtonNamed("X"), std::nullopt);
}

// The decoder passes an auto-repeated press on with its flag set, so whoever receives the event
// decides whether a held key counts again.
TEST(SdlEventDecoder, KeysKeepTheirRepeatAndUnknownOnesAreDropped) {
    SdlEventDecoder decoder;
    auto down = decoder.decode(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 1), kWindow);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->type, Type::KeyDown);
    EXPECT_EQ(down->key, Key::Escape);
    EXPECT_TRUE(down->repeat);
    // The helper's default repeat of 0 applies here. A release goes through the same key mapping
    // as a press, so the D place comes out as Right.
    auto up = decoder.decode(keyEvent(SDL_KEYUP, SDL_SCANCODE_D, SDLK_d), kWindow);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->type, Type::KeyUp);
    EXPECT_EQ(up->key, Key::Right);
    EXPECT_FALSE(decoder.decode(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_X, SDLK_x), kWindow));
}

// One press event is altered a field at a time, so each rejection can have only one cause.
TEST(SdlEventDecoder, MouseAndFingersArePointersInWindowCoordinates) {
    SdlEventDecoder decoder;
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 120;
    press.button.y = 40;
    auto e = decoder.decode(press, kWindow);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, Type::PointerDown);
    EXPECT_EQ(e->pointer, WindowEvent::kMouse);
    EXPECT_EQ(e->position, engine::Vec2(120.0f, 40.0f));

    press.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(decoder.decode(press, kWindow)) << "only the left button presses";
    // The left button has to be restored first: otherwise the event would still be dropped for its
    // right button, and the check on the touch-made mouse would prove nothing.
    press.button.button = SDL_BUTTON_LEFT;
    press.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(decoder.decode(press, kWindow)) << "the mouse SDL makes up for a touch is not a second pointer";

    // Finger positions are scaled by the window size: 0.25 of 800 is 200 and 0.5 of 600 is 300.
    // These values are exact in floating point, so plain equality holds. The finger's id becomes
    // the pointer number, which keeps several touches apart.
    SDL_Event finger{};
    finger.type = SDL_FINGERUP;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.5f;
    e = decoder.decode(finger, kWindow);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->type, Type::PointerUp);
    EXPECT_EQ(e->pointer, 7);
    EXPECT_EQ(e->position, engine::Vec2(200.0f, 300.0f)) << "a touch's 0-to-1 position across the window";
}

TEST(SdlEventDecoder, WindowChangesAndTypedText) {
    SdlEventDecoder decoder;
    struct Case {
        Uint8 windowEvent;
        std::optional<Type> type;
    };
    // SDL reports all of these under one event type and tells them apart by a second code in
    // `window.event`. A move has no counterpart among the plain events and is dropped.
    for (const Case c :
         {Case{SDL_WINDOWEVENT_FOCUS_LOST, Type::FocusLost}, Case{SDL_WINDOWEVENT_FOCUS_GAINED, Type::FocusGained},
          Case{SDL_WINDOWEVENT_MINIMIZED, Type::Hidden}, Case{SDL_WINDOWEVENT_RESTORED, Type::Shown},
          Case{SDL_WINDOWEVENT_SIZE_CHANGED, Type::Resized}, Case{SDL_WINDOWEVENT_MOVED, std::nullopt}}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = c.windowEvent;
        const auto decoded = decoder.decode(e, kWindow);
        // The result is reduced to an optional type first, so a dropped event compares as empty
        // instead of being dereferenced. The cast to int makes a failure print the code as a
        // number, not as a character.
        EXPECT_EQ(decoded ? std::optional<Type>(decoded->type) : std::nullopt, c.type) << int(c.windowEvent);
    }
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // SDL's text field is a fixed array inside the event, so the copy is bounded by its size. The
    // name is four letters but eight bytes of UTF-8, and it must come through whole.
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "Пётр");
    const auto typed = decoder.decode(text, kWindow);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->type, Type::Text);
    EXPECT_EQ(typed->text, "Пётр");
}

TEST(SdlEventDecoder, ControllerButtonsOfAControllerNotOpenedAreDropped) {
    SdlEventDecoder decoder;
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    // No controller was opened in this decoder, so an id of 3 matches nothing. The press is
    // dropped although A is a button the mapping below knows.
    button.cbutton.which = 3;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    EXPECT_FALSE(decoder.decode(button, kWindow));
    struct Case {
        Uint8 button;
        std::optional<ControllerButton> plain;
    };
    // The mapping is static and needs no opened controller, so it can be checked without a device
    // attached.
    for (const Case c :
         {Case{SDL_CONTROLLER_BUTTON_A, ControllerButton::A}, Case{SDL_CONTROLLER_BUTTON_B, ControllerButton::B},
          Case{SDL_CONTROLLER_BUTTON_START, ControllerButton::Start},
          Case{SDL_CONTROLLER_BUTTON_DPAD_UP, ControllerButton::Up},
          Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, ControllerButton::Right}, Case{SDL_CONTROLLER_BUTTON_X, std::nullopt}})
        EXPECT_EQ(SdlEventDecoder::buttonOf(c.button), c.plain) << int(c.button);
}

} // namespace
