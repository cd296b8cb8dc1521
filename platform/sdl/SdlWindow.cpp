#include "platform/sdl/SdlWindow.h"

#include "platform/sdl/SdlEventDecoder.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// A phone shows its on-screen keyboard only for a focused text field of the page's own, and SDL opens none:
// while a field is edited the page focuses a hidden one (web/page.js) and hands what is typed there back
// through dash_typed_text and dash_typed_key as SDL's own events.
EM_JS(void, pageStartTextEntry, (int x, int y, int width, int height), { Module.startTextEntry(x, y, width, height); });
EM_JS(void, pageStopTextEntry, (), { Module.stopTextEntry(); });

/// Text typed on the page, queued as SDL text events (each holds under 32 bytes, cut between characters).
extern "C" EMSCRIPTEN_KEEPALIVE void dash_typed_text(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    constexpr std::size_t kRoom = sizeof(event.text.text) - 1;
    for (std::size_t left = std::strlen(text); left > 0;) {
        std::size_t n = std::min(left, kRoom);
        while (n < left && n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
        std::memcpy(event.text.text, text, n);
        event.text.text[n] = '\0';
        SDL_PushEvent(&event);
        text += n;
        left -= n;
    }
}

/// A key pressed in the page's field that ends or edits the text: "Enter", "Escape" or "Backspace".
extern "C" EMSCRIPTEN_KEEPALIVE void dash_typed_key(const char* name) {
    const SDL_Keycode key = std::strcmp(name, "Enter") == 0       ? SDLK_RETURN
                            : std::strcmp(name, "Escape") == 0    ? SDLK_ESCAPE
                            : std::strcmp(name, "Backspace") == 0 ? SDLK_BACKSPACE
                                                                  : SDLK_UNKNOWN;
    if (key == SDLK_UNKNOWN) return;
    SDL_Event event{};
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&event);
    }
}
#endif

namespace platform {

namespace {

// The browser's WebGL 2 is OpenGL ES 3.0; the desktop asks for a 3.3 core context.
#ifdef __EMSCRIPTEN__
constexpr int kContextMinor = 0;
constexpr int kContextProfile = SDL_GL_CONTEXT_PROFILE_ES;
constexpr const char* kContextName = "WebGL 2 (OpenGL ES 3.0)";
#else
constexpr int kContextMinor = 3;
constexpr int kContextProfile = SDL_GL_CONTEXT_PROFILE_CORE;
constexpr const char* kContextName = "OpenGL 3.3 core";
#endif

} // namespace

struct SdlWindow::Native {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SdlEventDecoder decoder;
};

SdlWindow::SdlWindow(const std::string& title, int width, int height) : native_(std::make_unique<Native>()) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0)
        throw NoWindowError(std::string("cannot open a window: ") + SDL_GetError());
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kContextMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kContextProfile);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    native_->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!native_->window) {
        const std::string reason = SDL_GetError();
        SDL_Quit();
        throw NoWindowError("cannot open a window: " + reason);
    }
    native_->context = SDL_GL_CreateContext(native_->window);
    if (!native_->context) {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(native_->window);
        SDL_Quit();
        throw NoWindowError(std::string("no ") + kContextName + " context: " + reason);
    }
    SDL_GL_SetSwapInterval(1);
    SDL_StopTextInput(); // SDL starts with text input on; keys are the game's until a field is edited
}

SdlWindow::~SdlWindow() {
    SDL_Window* window = native_->window;
    SDL_GLContext context = native_->context;
    native_.reset(); // the decoder closes its controller while SDL still runs
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

void SdlWindow::size(int& width, int& height) const { SDL_GetWindowSize(native_->window, &width, &height); }

void SdlWindow::drawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(native_->window, &width, &height);
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(native_->window, &mode) != 0) return 0;
    return std::max(mode.refresh_rate, 0);
}

void SdlWindow::toggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(native_->window, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindow::swap() { SDL_GL_SwapWindow(native_->window); }

bool SdlWindow::nextEvent(WindowEvent& event, double waitSeconds) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    for (;;) {
        SDL_Event raw;
        const double waited = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
        const int leftMs = static_cast<int>(std::ceil((waitSeconds - waited) * 1000.0));
        const bool got = leftMs > 0 ? SDL_WaitEventTimeout(&raw, leftMs) != 0 : SDL_PollEvent(&raw) != 0;
        if (!got) return false;
        int w = 0, h = 0;
        size(w, h);
        if (auto decoded = native_->decoder.decode(raw, engine::Vec2(static_cast<float>(w), static_cast<float>(h)))) {
            event = std::move(*decoded);
            return true;
        }
    }
}

void SdlWindow::startTextInput(engine::Vec2 topLeft, engine::Vec2 size) {
    SDL_Rect rect{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y), static_cast<int>(size.x),
                  static_cast<int>(size.y)};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
#ifdef __EMSCRIPTEN__
    pageStartTextEntry(rect.x, rect.y, rect.w, rect.h);
#endif
}

void SdlWindow::stopTextInput() {
    SDL_StopTextInput();
#ifdef __EMSCRIPTEN__
    pageStopTextEntry();
#endif
}

} // namespace platform
