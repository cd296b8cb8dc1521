#pragma once

#include "engine/core/Math.h"
#include "platform/gl/FontSet.h"
#include "platform/gl/QuadBatch.h"

#include "platform/gl/GlApi.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

/// Draws shaped text into a QuadBatch: glyphs rendered by FreeType once per face, glyph and pixel size
/// into one coverage texture, and the shaping of each text kept while it is drawn frame after frame.
class TextDrawer {
public:
    /// Where a text block goes: its centre, the directions of its lines and of "up", and the size of one
    /// raster pixel in that space.
    struct Placement {
        engine::Vec3 centre;
        engine::Vec3 right{1, 0, 0};
        engine::Vec3 up{0, 1, 0};
        float unitsPerPixel = 1.0f;
    };

    explicit TextDrawer(FontSet& fonts);
    ~TextDrawer();
    TextDrawer(const TextDrawer&) = delete;
    TextDrawer& operator=(const TextDrawer&) = delete;

    /// Each line centred; lines 1.2 pixel sizes apart.
    void draw(QuadBatch& batch, std::string_view text, int pixelSize, const Placement& where,
              const engine::Color& color);
    /// Width and height of the block in raster pixels.
    engine::Vec2 measure(std::string_view text, int pixelSize);

private:
    struct Shaped {
        std::string text;
        int pixelSize;
        std::vector<FontSet::Line> lines;
    };
    struct GlyphSlot {
        engine::Vec2 uvMin, uvMax;
        float left, top; ///< bearing from the pen position, pixels
        float width, height;
    };

    const Shaped& shaped(std::string_view text, int pixelSize);
    const GlyphSlot* glyph(QuadBatch& batch, int face, unsigned index, int pixelSize);
    void clearAtlas();

    static constexpr int kAtlasSize = 1024;
    FontSet* fonts_;
    GLuint atlas_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::unordered_map<std::uint64_t, GlyphSlot> glyphs_;
    std::unordered_multimap<std::uint64_t, Shaped> shapedTexts_;
};

} // namespace platform
