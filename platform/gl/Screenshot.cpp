/*
 * Reads the current framebuffer back, turns it the right way up and encodes it as PNG bytes in
 * memory, which the two writers then store. The encoding ends before the path is opened, so a
 * failure there leaves an existing file as it was.
 */
#include "platform/gl/Screenshot.h"

#include "platform/files/DataFile.h"
#include "platform/gl/GlApi.h"
#include <stb_image_write.h>

#include <fstream>
#include <stdexcept>

namespace platform {

namespace {

// Called by the encoder with `context` pointing at the output vector; appending keeps the bytes in
// order however many pieces arrive.
void append(void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

} // namespace

std::vector<std::uint8_t> screenshotPng(int width, int height) {
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
    // Rows must follow each other without padding to match rowBytes: at an alignment of 8, a width
    // of 3 would turn 12 bytes into 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows start at the bottom, a picture's at the top; the window has no transparency.
    std::vector<std::uint8_t> flipped(pixels.size());
    for (int y = 0; y < height; ++y) {
        // With a height of 3, row 0 of the picture comes from row 2 of the framebuffer.
        const std::uint8_t* from = &pixels[static_cast<std::size_t>(height - 1 - y) * rowBytes];
        std::uint8_t* to = &flipped[static_cast<std::size_t>(y) * rowBytes];
        for (std::size_t i = 0; i < rowBytes; i += 4) {
            to[i] = from[i];
            to[i + 1] = from[i + 1];
            to[i + 2] = from[i + 2];
            to[i + 3] = 255;
        }
    }
    std::vector<std::uint8_t> png;
    if (!stbi_write_png_to_func(append, &png, width, height, 4, flipped.data(), static_cast<int>(rowBytes)))
        throw std::runtime_error("cannot encode the screenshot");
    return png;
}

void writeScreenshot(const std::filesystem::path& file, int width, int height) {
    const std::vector<std::uint8_t> png = screenshotPng(width, height);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A failed open or write leaves the stream in a failed state, so this one test after flushing
    // covers them all.
    if (!out.flush()) throw std::runtime_error("cannot write the screenshot " + file.string());
}

void writeScreenshot(DataFile& file, int width, int height) {
    const std::vector<std::uint8_t> png = screenshotPng(width, height);
    file.write(png.data(), png.size());
    file.close();
}

} // namespace platform
