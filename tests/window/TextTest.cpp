#include "fighter/NicknameList.h"
#include "platform/gl/FontSet.h"
#include "platform/gl/Utf8.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H

using platform::FontSet;

namespace {

TEST(Utf8, DecodesEveryLengthAndReplacesBrokenBytes) {
    EXPECT_EQ(platform::decodeUtf8("aЖ金😀"), (std::u32string{U'a', U'Ж', U'金', U'😀'}));
    EXPECT_EQ(platform::decodeUtf8("a\xFF"
                                   "b"),
              (std::u32string{U'a', U'\uFFFD', U'b'}));
    EXPECT_EQ(platform::decodeUtf8("\xE9\x87"), (std::u32string{U'\uFFFD', U'\uFFFD'})) << "cut short at the end";
    EXPECT_EQ(platform::dropLastCharacter("ab金"), "ab");
    EXPECT_EQ(platform::dropLastCharacter("Ж"), "");
    EXPECT_EQ(platform::dropLastCharacter(""), "");
}

class FontSetTest : public ::testing::Test {
protected:
    static FontSet& fonts() {
        static FontSet set;
        return set;
    }
};

TEST_F(FontSetTest, EveryLanguageOfTheGameIsShapedWithRealGlyphs) {
    for (const char* text : {"Play", "开始游戏 金币", "Игрок Пётр", "Nguyễn Đấu trường", "مرحبا بالعالم"}) {
        const auto lines = fonts().shape(text, 32);
        ASSERT_EQ(lines.size(), 1u) << text;
        ASSERT_FALSE(lines[0].glyphs.empty()) << text;
        EXPECT_GT(lines[0].width, 0.0f) << text;
        for (const auto& g : lines[0].glyphs)
            EXPECT_NE(g.index, 0u) << text << ": a character without a glyph in " << fonts().fontFile(g.face);
    }
}

TEST_F(FontSetTest, EveryBuiltInNicknameIsDrawnWithRealGlyphs) {
    for (const std::string& name : NicknameList::entries()) {
        for (const auto& line : fonts().shape(name, 32))
            for (const auto& g : line.glyphs)
                EXPECT_NE(g.index, 0u) << name << ": a character without a glyph in " << fonts().fontFile(g.face);
    }
}

TEST_F(FontSetTest, ChineseComesFromAFaceOfItsOwnWhenTheLatinFaceLacksIt) {
    const int latin = fonts().faceFor(U'a');
    EXPECT_EQ(fonts().faceFor(U'Ж'), latin) << "Cyrillic from the first face";
    const int chinese = fonts().faceFor(U'金');
    EXPECT_NE(FT_Get_Char_Index(fonts().face(chinese, 32), U'金'), 0u) << fonts().fontFile(chinese);
    // A mixed line changes face where the script changes.
    const auto line = fonts().shape("Gold 金", 32)[0];
    EXPECT_EQ(line.glyphs.front().face, latin);
    EXPECT_EQ(line.glyphs.back().face, chinese);
}

TEST_F(FontSetTest, ArabicLettersJoinAndTheWordReadsRightToLeft) {
    const std::string word = "كتب"; // three letters that join, with no ligature among them
    const auto joined = fonts().shape(word, 32)[0];
    // The same letters one by one take their isolated forms.
    std::vector<unsigned> isolated;
    for (const char* letter : {"ك", "ت", "ب"}) isolated.push_back(fonts().shape(letter, 32)[0].glyphs.at(0).index);
    ASSERT_EQ(joined.glyphs.size(), isolated.size());
    std::vector<unsigned> shaped;
    for (const auto& g : joined.glyphs) shaped.push_back(g.index);
    EXPECT_NE(shaped, isolated) << "no joined forms";
    // Laid out from the right: the last letter comes first from the left, the first letter last.
    EXPECT_EQ(joined.glyphs.front().cluster, 2u);
    EXPECT_EQ(joined.glyphs.back().cluster, 0u);
    for (std::size_t i = 1; i < joined.glyphs.size(); ++i) EXPECT_GT(joined.glyphs[i].x, joined.glyphs[i - 1].x);
}

TEST_F(FontSetTest, NumbersInArabicTextReadLeftToRightWhereTheWordsReadRightToLeft) {
    struct Case {
        const char* text;
        bool rightToLeft; // the line's first letter is Arabic
    };
    const std::vector<Case> cases = {
        {"المرحلة ١٢", true},           // Arabic-Indic digits after a word
        {"١٢٣ لاعب", true},             // a line that starts with its number
        {"مظهر عشوائي: 600 ذهب", true}, // European digits amid Arabic words
        {"x3 إقصاءات", false},          // a Latin start makes the line left to right
        {"1000 ذهب مجانًا", true},       // the space after the number stays between it and the words
        {"الجولة 1/12", true},          // a slash between digits is part of the number
    };
    const auto isDigit = [](char32_t c) { return (c >= U'0' && c <= U'9') || (c >= 0x0660 && c <= 0x0669); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::u32string text = platform::decodeUtf8(c.text);
        const auto line = fonts().shape(c.text, 32).at(0);
        std::vector<std::pair<unsigned, float>> digits; // cluster, x
        for (const auto& g : line.glyphs)
            if (isDigit(text.at(g.cluster))) digits.emplace_back(g.cluster, g.x);
        ASSERT_FALSE(digits.empty());
        std::sort(digits.begin(), digits.end());
        // The number reads left to right, in every line.
        for (std::size_t i = 1; i < digits.size(); ++i) EXPECT_GT(digits[i].second, digits[i - 1].second) << i;
        // What comes before the number in reading order (words, spaces, colons) sits on its right in a
        // right-to-left line, on its left otherwise; what comes after it, on the other side.
        const float left = digits.front().second, right = digits.back().second;
        for (const auto& g : line.glyphs) {
            if (g.cluster >= digits.front().first && g.cluster <= digits.back().first) continue;
            const bool before = g.cluster < digits.front().first;
            if (before == c.rightToLeft) EXPECT_GT(g.x, right) << "letter " << g.cluster;
            else EXPECT_LT(g.x, left) << "letter " << g.cluster;
        }
    }
}

TEST_F(FontSetTest, LinesSplitAtLineBreaksAndGrowWithThePixelSize) {
    const auto lines = fonts().shape("one\ntwo\n", 20);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[2].glyphs.empty());
    const float small = fonts().shape("Dash Arena", 16)[0].width;
    const float large = fonts().shape("Dash Arena", 32)[0].width;
    EXPECT_NEAR(large / small, 2.0f, 0.15f);
}

} // namespace
