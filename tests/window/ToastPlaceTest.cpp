// Where the window's notices show in the menu: at the scene's own place for them, over the title logo,
// leaving the stage's title and description as they were.

#include "WindowTest.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstring>

namespace {

namespace fs = std::filesystem;

class ToastPlaceTest : public WindowTest {};

/// How many pixels of the rectangle from (x0, y0) to (x1, y1) differ between two pictures of one size.
int changed(const fs::path& a, const fs::path& b, int x0, int y0, int x1, int y1) {
    int w = 0, h = 0, n = 0, wb = 0, hb = 0;
    unsigned char* first = stbi_load(a.string().c_str(), &w, &h, &n, 3);
    unsigned char* second = stbi_load(b.string().c_str(), &wb, &hb, &n, 3);
    int count = -1;
    if (first && second && w == wb && h == hb) {
        count = 0;
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * w + x) * 3;
                count += std::memcmp(first + at, second + at, 3) != 0;
            }
    }
    stbi_image_free(first);
    stbi_image_free(second);
    return count;
}

TEST_F(ToastPlaceTest, AMenuNoticeLeavesTheStageTitleInSight) {
    if (!contentHas("MainMenu")) GTEST_SKIP() << "the content has no main menu";
    const fs::path before = dir_ / "before.png", after = dir_ / "after.png";
    const auto answers =
        play(DASH_CONTENT_DIR,
             {R"({"cmd": "run", "seconds": 15, "until_scene": "MainMenu"})", R"({"cmd": "run", "seconds": 1})",
              R"({"cmd": "screenshot", "file": ")" + before.string() + R"("})", R"({"cmd": "key", "key": "M"})",
              R"({"cmd": "frames", "n": 2})", R"({"cmd": "screenshot", "file": ")" + after.string() + R"("})",
              R"({"cmd": "quit"})"},
             "--width 1280 --height 720");
    ASSERT_EQ(answers.size(), 7u);
    // "STAGE 1" and the stage's description, under the stage picture.
    EXPECT_EQ(changed(before, after, 340, 305, 940, 385), 0) << "the notice covers the stage's title";
    // The notice ("Sound off (M)") at the top, over the logo.
    EXPECT_GT(changed(before, after, 540, 0, 740, 60), 200) << "no notice at the top";
}

} // namespace
