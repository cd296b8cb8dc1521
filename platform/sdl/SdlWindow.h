#pragma once

#include "platform/sdl/WindowEvent.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

/// No window can open here: no display, or no OpenGL 3.3 core context.
class NoWindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The game's desktop window with its OpenGL 3.3 core context (vsync on), and SDL's event, video and
/// controller parts. Its events come out as plain WindowEvents; nothing of SDL shows in this header.
/// Throws NoWindowError with SDL's reason when there is no display or no context.
class SdlWindow {
public:
    SdlWindow(const std::string& title, int width, int height);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Size in window coordinates (what pointer events use) and in framebuffer pixels.
    void size(int& width, int& height) const;
    void drawableSize(int& width, int& height) const;
    /// The display's refresh rate in frames a second; 0 when the display does not say.
    int refreshRate() const;
    void toggleFullscreen();
    void swap();

    /// The next event: one already queued, else the first to come within `waitSeconds`. False when
    /// none came. Events the game does not answer to are skipped.
    bool nextEvent(WindowEvent& event, double waitSeconds = 0.0);
    /// Typed text (and an input method's composition) arrives as Text events until stopTextInput; the
    /// rectangle (window coordinates) is the field's, where the input method places its candidates.
    void startTextInput(engine::Vec2 topLeft, engine::Vec2 size);
    void stopTextInput();

private:
    struct Native;
    std::unique_ptr<Native> native_;
    bool fullscreen_ = false;
};

} // namespace platform
