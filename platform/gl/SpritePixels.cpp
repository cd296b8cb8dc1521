/*
 * Produces RGBA pixels, either computed from a distance formula for a few named shapes or decoded
 * from a picture file. Both ways return an empty optional when there is no picture, and neither
 * touches OpenGL.
 */
#include "platform/gl/SpritePixels.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>

namespace platform {

std::optional<SpritePixels> SpritePixels::builtIn(std::string_view name) {
    constexpr int kSize = 128;
    enum class Shape { Circle, Ring, Shadow, Glow, Square };
    Shape shape;
    if (name == "circle") shape = Shape::Circle;
    else if (name == "ring") shape = Shape::Ring;
    else if (name == "shadow") shape = Shape::Shadow;
    else if (name == "glow") shape = Shape::Glow;
    else if (name == "square") shape = Shape::Square;
    else return std::nullopt;

    // Starts as opaque white, so the loop below mostly writes alpha alone.
    SpritePixels p{kSize, kSize, std::vector<std::uint8_t>(kSize * kSize * 4, 255)};
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Distance from the centre, 1 at the edge; a pixel of soft edge keeps circles smooth.
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // One pixel in these units, 2 / 128. A pixel whose d is 0.992 gets about half alpha in
            // the circle.
            const float edge = 2.0f / kSize;
            float alpha = 1.0f;
            switch (shape) {
            case Shape::Circle: alpha = std::clamp((1.0f - d) / edge, 0.0f, 1.0f); break;
            // The band is 0.12 to either side of 0.88, so it runs from 0.76 to the rim at 1.
            case Shape::Ring: alpha = std::clamp((0.12f - std::abs(d - 0.88f)) / edge, 0.0f, 1.0f); break;
            case Shape::Shadow: alpha = std::clamp(1.0f - d, 0.0f, 1.0f) * 0.6f; break;
            // The clamp comes before pow because corners have d above 1, and a negative base with
            // this exponent gives NaN. At d = 0.5 the stored alpha is 90.
            case Shape::Glow: alpha = std::pow(std::clamp(1.0f - d, 0.0f, 1.0f), 1.5f); break;
            case Shape::Square: break;
            }
            std::uint8_t* px = &p.rgba[static_cast<std::size_t>((y * kSize + x) * 4)];
            if (shape == Shape::Shadow) px[0] = px[1] = px[2] = 0;
            px[3] = static_cast<std::uint8_t>(alpha * 255.0f);
        }
    }
    return p;
}

std::optional<SpritePixels> SpritePixels::load(const std::filesystem::path& file, std::string& problem) {
    int w = 0, h = 0, channels = 0;
    // The final 4 forces four channels whatever the file holds; channels only receives the file's
    // own count.
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        problem = "picture " + file.string() + " cannot be read: " + stbi_failure_reason();
        return std::nullopt;
    }
    // Copied because the decoder owns its buffer, which is freed next.
    SpritePixels p{w, h, std::vector<std::uint8_t>(data, data + static_cast<std::size_t>(w) * h * 4)};
    stbi_image_free(data);
    return p;
}

} // namespace platform
