/*
 * Turns strings into textured quads with two caches: shaped lines per text and size, and rendered
 * glyphs in a single atlas texture. draw and measure both get their lines from shaped; draw then
 * asks glyph for each slot, which renders and packs the glyph at first use. When the atlas is
 * full, glyph flushes the batch and empties the atlas, so a slot pointer is good only until the
 * next glyph call.
 */
#include "platform/gl/TextDrawer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <functional>
#include <vector>

namespace platform {

namespace {
constexpr float kLineSpacing = 1.2f;
// Reaching this many kept texts empties the whole cache, which bounds the memory that
// ever-changing texts take.
constexpr std::size_t kShapedKept = 4000;
} // namespace

TextDrawer::TextDrawer(FontSet& fonts) : fonts_(&fonts) {
    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    clearAtlas();
}

TextDrawer::~TextDrawer() { glDeleteTextures(1, &atlas_); }

// Texture, slots and shelf position are reset together, since a slot left over would point at
// wiped pixels. The unpack alignment is 1 because coverage rows are one byte per pixel.
void TextDrawer::clearAtlas() {
    const std::vector<std::uint8_t> empty(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, empty.data());
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

// The returned reference lasts until a later call clears the cache, so callers finish with it
// before shaping another text.
const TextDrawer::Shaped& TextDrawer::shaped(std::string_view text, int pixelSize) {
    if (fonts_->takeFallback()) shapedTexts_.clear(); // the boxes of what the fallback draws go
    // Different texts can share a hash, so the key only narrows the search; size and text are
    // compared in full below.
    const std::uint64_t key = std::hash<std::string_view>{}(text) ^ (static_cast<std::uint64_t>(pixelSize) << 1);
    auto [first, last] = shapedTexts_.equal_range(key);
    for (auto it = first; it != last; ++it)
        if (it->second.pixelSize == pixelSize && it->second.text == text) return it->second;
    if (shapedTexts_.size() >= kShapedKept) shapedTexts_.clear();
    auto it = shapedTexts_.emplace(key, Shaped{std::string(text), pixelSize, fonts_->shape(text, pixelSize)});
    return it->second;
}

const TextDrawer::GlyphSlot* TextDrawer::glyph(QuadBatch& batch, int face, unsigned index, int pixelSize) {
    // Glyph index in the low 24 bits, pixel size in the next 16, face above them. The three cannot
    // overlap while the size stays under 65536.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(face) << 40) | (static_cast<std::uint64_t>(pixelSize) << 24) | (index & 0xFFFFFFu);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return &found->second;
    FT_Face ft = fonts_->face(face, pixelSize);
    if (FT_Load_Glyph(ft, index, FT_LOAD_RENDER) != 0) return nullptr;
    const FT_Bitmap& bitmap = ft->glyph->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    // Glyphs fill shelves from left to right. A glyph 30 wide at shelfX_ 1000 needs 1031 of 1024
    // pixels, so a new shelf opens below the tallest glyph of the last one: with height 40 at the
    // top, at y = 41.
    if (shelfX_ + w + 1 > kAtlasSize) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 1 > kAtlasSize) {
        // Full: start over. What was gathered still points at the old glyphs, so it is drawn first.
        batch.flush();
        clearAtlas();
        FT_Load_Glyph(ft, index, FT_LOAD_RENDER);
    }
    // A space has no pixels but still gets a slot, so it is not loaded again each time; draw skips
    // it by its zero width.
    if (w > 0 && h > 0) {
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(w) * h);
        // FreeType's rows can be longer than the glyph is wide, so they are copied by pitch into
        // tight rows.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) rows[static_cast<std::size_t>(y * w + x)] = bitmap.buffer[y * bitmap.pitch + x];
        glBindTexture(GL_TEXTURE_2D, atlas_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, w, h, GL_RED, GL_UNSIGNED_BYTE, rows.data());
    }
    const float size = kAtlasSize;
    GlyphSlot slot{{static_cast<float>(shelfX_) / size, static_cast<float>(shelfY_) / size},
                   {static_cast<float>(shelfX_ + w) / size, static_cast<float>(shelfY_ + h) / size},
                   static_cast<float>(ft->glyph->bitmap_left),
                   static_cast<float>(ft->glyph->bitmap_top),
                   static_cast<float>(w),
                   static_cast<float>(h)};
    // The spare pixel between glyphs keeps linear filtering from picking up a neighbour's edge.
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return &glyphs_.emplace(key, slot).first->second;
}

engine::Vec2 TextDrawer::measure(std::string_view text, int pixelSize) {
    const Shaped& s = shaped(text, pixelSize);
    float width = 0.0f;
    for (const auto& line : s.lines) width = std::max(width, line.width);
    // Two lines at size 20 are 2 * 20 * 1.2 = 48 pixels high. The width is that of the widest
    // line.
    return {width, static_cast<float>(s.lines.size()) * static_cast<float>(pixelSize) * kLineSpacing};
}

void TextDrawer::draw(QuadBatch& batch, std::string_view text, int pixelSize, const Placement& where,
                      const engine::Color& color) {
    if (text.empty()) return;
    const Shaped& s = shaped(text, pixelSize);
    const float lineHeight = static_cast<float>(pixelSize) * kLineSpacing;
    const float blockHeight = static_cast<float>(s.lines.size()) * lineHeight;
    // The first baseline sits one ascent below the top; leading is split above and below each line.
    const float ascent = static_cast<float>(pixelSize) * 0.8f + (lineHeight - static_cast<float>(pixelSize)) / 2.0f;
    batch.texture(atlas_, true);
    const engine::Vec3 right = where.right * where.unitsPerPixel;
    const engine::Vec3 up = where.up * where.unitsPerPixel;
    for (std::size_t i = 0; i < s.lines.size(); ++i) {
        const FontSet::Line& line = s.lines[i];
        // Two lines at size 20: the block is 48 high and ascent is 16 + 2 = 18, so the baselines
        // lie at 6 and -18 around the centre, with y pointing up.
        const float baseline = blockHeight / 2.0f - ascent - static_cast<float>(i) * lineHeight;
        const float start = -line.width / 2.0f;
        for (const FontSet::Glyph& g : line.glyphs) {
            const GlyphSlot* slot = glyph(batch, g.face, g.index, pixelSize);
            if (!slot || slot->width == 0.0f) continue;
            // glyph may have flushed the batch or bound the atlas for an upload, so the texture is
            // named again before each quad.
            batch.texture(atlas_, true);
            const float x0 = start + g.x + slot->left, y1 = baseline + g.y + slot->top;
            const float x1 = x0 + slot->width, y0 = y1 - slot->height;
            const engine::Vec3 corners[4] = {where.centre + right * x0 + up * y0, where.centre + right * x1 + up * y0,
                                             where.centre + right * x1 + up * y1, where.centre + right * x0 + up * y1};
            batch.quad(corners, slot->uvMin, slot->uvMax, color);
        }
    }
}

} // namespace platform
