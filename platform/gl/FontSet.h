#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;

namespace platform {

/// The fonts the game's texts need, opened from fontFiles(): a Latin, Cyrillic and Vietnamese face first, then
/// faces for Chinese and Arabic, and one for the mathematical alphabets. Text is split into runs of one face (the
/// first face that has the character's glyph) and shaped by HarfBuzz, so Arabic letters take their joined forms and
/// right-to-left runs read right to left, while numbers among them read left to right.
class FontSet {
public:
    /// One glyph placed on a line: `x`, `y` from the line's start at the baseline, in pixels, y up;
    /// `cluster` is the position of its first character in the line.
    struct Glyph {
        int face;
        unsigned index;
        unsigned cluster;
        float x;
        float y;
    };
    struct Line {
        std::vector<Glyph> glyphs;
        float width = 0.0f;
    };

    /// Throws std::runtime_error when no font can be found or opened.
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    /// The lines of `utf8` (split at '\n'), shaped at `pixelSize` pixels per em.
    std::vector<Line> shape(std::string_view utf8, int pixelSize);
    /// The face that draws this character: the first with a glyph for it, else the first face.
    int faceFor(char32_t c) const;
    int faceCount() const { return static_cast<int>(faces_.size()); }
    const std::string& fontFile(int face) const;
    /// Opens the fallback font (fallbackFontFile()) as a further face once a shaped text held a character no
    /// face draws and the fallback is there; true when it did, so texts shaped before are shaped again.
    bool takeFallback();
    /// The face set to `pixelSize`, for rasterizing its glyphs.
    FT_Face face(int face, int pixelSize);
    /// Pixels from the baseline to the top of the tallest letters of the first face, at `pixelSize`.
    float ascender(int pixelSize);

private:
    struct Face;
    bool openFace(const std::string& file);
    void shapeRun(const std::u32string& text, std::size_t lineStart, std::size_t begin, std::size_t end, int face,
                  bool rtl, int pixelSize, Line& line);

    FT_Library library_ = nullptr;
    std::vector<std::unique_ptr<Face>> faces_;
    bool lacking_ = false;       ///< a shaped text held a character no face draws
    bool fallbackTaken_ = false; ///< the fallback is open: what it lacks too stays a box
};

} // namespace platform
