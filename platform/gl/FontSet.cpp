#include "platform/gl/FontSet.h"

#include "platform/gl/FontFiles.h"
#include "platform/gl/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <stdexcept>

namespace platform {

struct FontSet::Face {
    std::string file;
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    int pixelSize = 0;
};

namespace {

bool rightToLeft(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

/// European, Arabic-Indic and Persian digits: a number reads left to right even amid right-to-left words.
bool digit(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}

/// Spaces and punctuation take the face and direction of the text around them.
bool neutral(char32_t c) { return c < 0x80 && !digit(c) && !((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

/// The direction of a line is that of its first letter (neither digit nor neutral); left to right when none.
bool lineRightToLeft(const std::u32string& text, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i)
        if (!neutral(text[i]) && !digit(text[i])) return rightToLeft(text[i]);
    return false;
}

} // namespace

FontSet::FontSet() {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType cannot start");
    for (const std::string& file : fontFiles()) openFace(file);
    if (faces_.empty()) {
        FT_Done_FreeType(library_);
        throw std::runtime_error("no font found: install fonts-dejavu and fonts-noto-cjk");
    }
}

bool FontSet::openFace(const std::string& file) {
    auto face = std::make_unique<Face>();
    face->file = file;
    if (FT_New_Face(library_, file.c_str(), 0, &face->ft) != 0) return false;
    FT_Set_Pixel_Sizes(face->ft, 0, 32);
    face->pixelSize = 32;
    face->hb = hb_ft_font_create_referenced(face->ft);
    faces_.push_back(std::move(face));
    return true;
}

bool FontSet::takeFallback() {
    if (!lacking_ || fallbackTaken_) return false;
    const char* file = fallbackFontFile();
    if (!file) return false;
    fallbackTaken_ = true;
    return openFace(file);
}

FontSet::~FontSet() {
    for (auto& face : faces_) {
        hb_font_destroy(face->hb);
        FT_Done_Face(face->ft);
    }
    FT_Done_FreeType(library_);
}

const std::string& FontSet::fontFile(int face) const { return faces_.at(static_cast<std::size_t>(face))->file; }

int FontSet::faceFor(char32_t c) const {
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (FT_Get_Char_Index(faces_[i]->ft, c) != 0) return static_cast<int>(i);
    return 0;
}

FT_Face FontSet::face(int index, int pixelSize) {
    Face& f = *faces_.at(static_cast<std::size_t>(index));
    if (f.pixelSize != pixelSize) {
        FT_Set_Pixel_Sizes(f.ft, 0, static_cast<FT_UInt>(pixelSize));
        hb_ft_font_changed(f.hb);
        f.pixelSize = pixelSize;
    }
    return f.ft;
}

float FontSet::ascender(int pixelSize) {
    return static_cast<float>(face(0, pixelSize)->size->metrics.ascender) / 64.0f;
}

std::vector<FontSet::Line> FontSet::shape(std::string_view utf8, int pixelSize) {
    std::vector<Line> lines;
    const std::u32string text = decodeUtf8(utf8);
    std::size_t lineStart = 0;
    while (lineStart <= text.size()) {
        std::size_t lineEnd = text.find(U'\n', lineStart);
        if (lineEnd == std::u32string::npos) lineEnd = text.size();
        Line line;
        // Runs of one face and one direction; a number is a run of its own, read left to right. Neutral
        // characters join the run they follow, but in a right-to-left line those after a number go with the
        // words, unless they stand between two digits ("1/12").
        struct Run {
            std::size_t begin, end;
            int face;
            bool rtl;
            bool number;
        };
        const bool rtlLine = lineRightToLeft(text, lineStart, lineEnd);
        std::vector<Run> runs;
        for (std::size_t i = lineStart; i < lineEnd; ++i) {
            const char32_t c = text[i];
            const Run* last = runs.empty() ? nullptr : &runs.back();
            int face = 0;
            bool rtl = false, number = false;
            if (neutral(c) && last) {
                const bool withinNumber = last->number && i + 1 < lineEnd && digit(text[i + 1]);
                face = last->face;
                rtl = last->number && rtlLine && !withinNumber ? true : last->rtl;
                number = last->number && (withinNumber || !rtlLine);
            } else {
                face = faceFor(c);
                if (c >= 0x20 && FT_Get_Char_Index(faces_[static_cast<std::size_t>(face)]->ft, c) == 0) lacking_ = true;
                number = digit(c);
                rtl = rightToLeft(c) && !number;
            }
            if (!last || last->face != face || last->rtl != rtl || last->number != number) {
                runs.push_back({i, i + 1, face, rtl, number});
            } else {
                runs.back().end = i + 1;
            }
        }
        // A right-to-left line is laid out from the right: its runs go in reverse order, while each run,
        // a number among them, keeps its own direction.
        if (rtlLine) std::reverse(runs.begin(), runs.end());
        for (const Run& run : runs) shapeRun(text, lineStart, run.begin, run.end, run.face, run.rtl, pixelSize, line);
        lines.push_back(std::move(line));
        lineStart = lineEnd + 1;
    }
    return lines;
}

void FontSet::shapeRun(const std::u32string& text, std::size_t lineStart, std::size_t begin, std::size_t end,
                       int faceIndex, bool rtl, int pixelSize, Line& line) {
    face(faceIndex, pixelSize);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(begin), static_cast<int>(end - begin));
    // The run's direction is ours to give: left to itself, HarfBuzz would lay Arabic digits out reversed.
    hb_buffer_set_direction(buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(faces_[static_cast<std::size_t>(faceIndex)]->hb, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    for (unsigned i = 0; i < count; ++i) {
        line.glyphs.push_back({faceIndex, info[i].codepoint, static_cast<unsigned>(info[i].cluster - lineStart),
                               line.width + static_cast<float>(pos[i].x_offset) / 64.0f,
                               static_cast<float>(pos[i].y_offset) / 64.0f});
        line.width += static_cast<float>(pos[i].x_advance) / 64.0f;
    }
    hb_buffer_destroy(buffer);
}

} // namespace platform
