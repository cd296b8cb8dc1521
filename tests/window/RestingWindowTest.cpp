// The window at rest: a still menu is not drawn again frame after frame, yet whatever changes on it (a
// tap, a new screen) is drawn at once.

#include "WindowTest.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

class RestingWindowTest : public WindowTest {};

bool green(const std::array<int, 3>& c) { return c[1] > 120 && c[1] > c[0] + 40 && c[1] > c[2] + 40; }

TEST_F(RestingWindowTest, AStillMenuIsSeldomDrawnAndAChangeIsDrawnAtOnce) {
    if (!contentHas("MainMenu")) GTEST_SKIP() << "the content has no main menu";
    const fs::path menu = dir_ / "menu.png", wardrobe = dir_ / "wardrobe.png";
    const auto answers = play(
        DASH_CONTENT_DIR,
        {R"({"cmd": "run", "seconds": 15, "until_scene": "MainMenu"})", R"({"cmd": "run", "seconds": 1})",
         R"({"cmd": "screenshot", "file": ")" + menu.string() + R"("})", R"({"cmd": "frames", "n": 1})",
         R"({"cmd": "frames", "n": 120})", R"({"cmd": "tap", "object": "b_skins"})", R"({"cmd": "frames", "n": 1})",
         R"({"cmd": "screenshot", "file": ")" + wardrobe.string() + R"("})", R"({"cmd": "quit"})"},
        "--width 1280 --height 720");
    ASSERT_EQ(answers.size(), 9u);
    // Two seconds of game time ran in less real time; the preview's own breath is drawn 8 times a second
    // at most, and nothing else moved.
    const std::int64_t still = answers[4].value("drawn", 0) - answers[3].value("drawn", 0);
    EXPECT_LE(still, 120 / 3) << "a still menu drawn at every frame";
    EXPECT_GE(answers[3].value("drawn", 0), 1);
    // The tap's frame shows the wardrobe.
    EXPECT_GT(answers[6].value("drawn", 0), answers[4].value("drawn", 0)) << "the tap's change not drawn";
    const std::array<int, 3> playBefore = pixel(menu, 640, 450), playAfter = pixel(wardrobe, 640, 450);
    EXPECT_TRUE(green(playBefore)) << "PLAY where the menu shows it";
    EXPECT_FALSE(green(playAfter)) << "the wardrobe drawn over it";
}

} // namespace
