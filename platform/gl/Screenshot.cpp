#include "platform/gl/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace platform {

void writeScreenshot(const std::filesystem::path& file, int width, int height) {
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows start at the bottom, a picture's at the top; the window has no transparency.
    std::vector<std::uint8_t> flipped(pixels.size());
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* from = &pixels[static_cast<std::size_t>(height - 1 - y) * rowBytes];
        std::uint8_t* to = &flipped[static_cast<std::size_t>(y) * rowBytes];
        for (std::size_t i = 0; i < rowBytes; i += 4) {
            to[i] = from[i];
            to[i + 1] = from[i + 1];
            to[i + 2] = from[i + 2];
            to[i + 3] = 255;
        }
    }
    if (!stbi_write_png(file.string().c_str(), width, height, 4, flipped.data(), static_cast<int>(rowBytes)))
        throw std::runtime_error("cannot write the screenshot " + file.string());
}

} // namespace platform
