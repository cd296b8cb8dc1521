#pragma once

#include "app/replay/Replayer.h"
#include "platform/gl/CanvasElements.h"
#include "platform/gl/GlRenderer.h"
#include "platform/sdl/SdlWindow.h"

#include <filesystem>
#include <optional>

namespace app {

/// `dash-arena replay --window`: a Replayer's game shown in a desktop window as it plays, each frame held for
/// its recorded time. Closing the window (or Escape) stops the replay where it is.
class ReplayWindow {
public:
    /// Throws platform::NoWindowError when no window can open.
    ReplayWindow(Replayer& replayer, const std::filesystem::path& contentDir, int width, int height);

    /// Plays until the recording ends, it diverges or the window closes; then writes `screenshot`, when
    /// given, of the last frame shown.
    void run(const std::optional<std::filesystem::path>& screenshot);

private:
    /// False once the window is closed or Escape pressed.
    bool handleEvents();
    void draw();

    Replayer& replayer_;
    platform::SdlWindow window_;
    platform::GlRenderer renderer_;
    platform::CanvasElements elements_;
};

} // namespace app
