#pragma once

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace platform {

/// No window can open here: no display, or no OpenGL 3.3 core context.
class NoWindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The game's desktop window with its OpenGL 3.3 core context (vsync on), and SDL's event, video and
/// controller parts. Throws NoWindowError with SDL's reason when there is no display or no context.
class SdlWindow {
public:
    SdlWindow(const std::string& title, int width, int height);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* handle() const { return window_; }
    /// Size in window coordinates (what mouse events use) and in framebuffer pixels.
    void size(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }
    void drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }
    void toggleFullscreen();
    void swap() { SDL_GL_SwapWindow(window_); }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool fullscreen_ = false;
};

} // namespace platform
