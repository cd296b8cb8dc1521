// The interface's theme in a real window: the icon pictures show where the scenes place them.

#include "WindowTest.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class ThemeWindowTest : public WindowTest {};

/// Canvas pixels from the centre (y up) to a 1280 x 720 screenshot's pixels from its top left.
std::array<int, 2> at(int x, int y) { return {640 + x, 360 - y}; }

bool light(const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; }
bool dark(const std::array<int, 3>& c) { return c[0] + c[1] + c[2] < 300; }

TEST_F(ThemeWindowTest, TheCoinAndThePauseIconsShowWhereTheScenesPlaceThem) {
    for (const char* needed : {"MainMenu", "1"})
        if (!contentHas(needed)) GTEST_SKIP() << "the content has no scene \"" << needed << "\"";
    const fs::path menu = dir_ / "menu.png", arena = dir_ / "arena.png";
    const auto answers =
        play(DASH_CONTENT_DIR,
             {R"({"cmd": "run", "seconds": 15, "until_scene": "MainMenu"})", R"({"cmd": "run", "seconds": 0.5})",
              R"({"cmd": "screenshot", "file": ")" + menu.string() + R"("})", R"({"cmd": "load", "scene": "1"})",
              R"({"cmd": "run", "seconds": 0.5})", R"({"cmd": "screenshot", "file": ")" + arena.string() + R"("})",
              R"({"cmd": "log"})", R"({"cmd": "quit"})"});
    ASSERT_EQ(answers.size(), 8u);
    for (const auto& line : answers[6]["lines"])
        EXPECT_EQ(line.get<std::string>().find("cannot be read"), std::string::npos) << line;

    // The menu's gold: a coin 44 across at (460, 300), its gold face inside a darker gold rim and a dark edge.
    const auto [cx, cy] = at(460, 300);
    const auto face = pixel(menu, cx - 8, cy + 4), rim = pixel(menu, cx - 17, cy), edge = pixel(menu, cx - 21, cy);
    EXPECT_TRUE(face[0] > 200 && face[1] > 150 && face[2] < 120) << "no gold face: " << face[0] << "," << face[1];
    EXPECT_LT(rim[1], face[1] - 30) << "no darker rim around the face";
    EXPECT_TRUE(dark(edge)) << "no outline around the coin";

    // The pause button (96 across at 580, 40): two white bars, taller than the "II" text they replace,
    // with the button's dark face between them.
    const auto [px, py] = at(580, 40);
    for (int dy : {-16, 0, 16}) {
        EXPECT_TRUE(light(pixel(arena, px - 10, py + dy))) << "no left bar at " << dy;
        EXPECT_TRUE(light(pixel(arena, px + 10, py + dy))) << "no right bar at " << dy;
    }
    EXPECT_TRUE(dark(pixel(arena, px, py))) << "the bars run together";
}

} // namespace
