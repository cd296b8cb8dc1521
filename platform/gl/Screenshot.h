#pragma once

#include <filesystem>

namespace platform {

/// Writes what the current framebuffer holds, `width` x `height` pixels, to a PNG file.
/// Throws std::runtime_error naming the file when it cannot be written.
void writeScreenshot(const std::filesystem::path& file, int width, int height);

} // namespace platform
