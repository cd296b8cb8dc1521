#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform {

class DataFile;

/// What the current framebuffer holds, `width` x `height` pixels, as the bytes of a PNG file.
std::vector<std::uint8_t> screenshotPng(int width, int height);
/// Writes the framebuffer's PNG to `file`, replacing what is there (a file named by the person).
/// Throws std::runtime_error naming the file when it cannot be written.
void writeScreenshot(const std::filesystem::path& file, int width, int height);
/// Writes the framebuffer's PNG into a file of the data folder and closes it; throws as DataFile does.
void writeScreenshot(DataFile& file, int width, int height);

} // namespace platform
