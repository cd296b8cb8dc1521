#pragma once

#include <filesystem>
#include <optional>

namespace app {

/// What the window front end is asked for beyond the game itself.
struct PlayOptions {
    /// Write a PNG of the window after `after` seconds of play, then close.
    std::optional<std::filesystem::path> screenshot;
    double after = 3.0;
    /// Driver requests, one JSON line each, run against the window's game (docs/driver.md).
    std::optional<std::filesystem::path> script;
    /// Record the game into this file for `dash-arena replay` (docs/replay.md).
    std::optional<std::filesystem::path> record;
    int width = 1280;
    int height = 720;
};

} // namespace app
