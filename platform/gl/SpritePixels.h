#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The pixels of a picture, RGBA, rows from the top.
struct SpritePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// The pictures the window draws itself: "circle", "ring", "shadow", "glow" (white, soft towards its rim),
    /// "square"; nullopt for other names.
    static std::optional<SpritePixels> builtIn(std::string_view name);
    /// A PNG file; nullopt with the reason in `problem` when it cannot be read as a picture.
    static std::optional<SpritePixels> load(const std::filesystem::path& file, std::string& problem);
};

} // namespace platform
