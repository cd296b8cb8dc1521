// The interface's theme in a real window: the icon pictures and the title logo show where the scenes place
// them, and a scene switch fades.

#include "WindowTest.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <functional>

namespace {

namespace fs = std::filesystem;

class ThemeWindowTest : public WindowTest {};

/// Canvas pixels from the centre (y up) to a 1280 x 720 screenshot's pixels from its top left.
std::array<int, 2> at(int x, int y) { return {640 + x, 360 - y}; }

bool light(const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; }
bool dark(const std::array<int, 3>& c) { return c[0] + c[1] + c[2] < 300; }
bool golden(const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 110 && c[1] < 245 && c[2] < 130; }

/// The share of a picture's pixels in the rectangle from (x0, y0) to (x1, y1) that pass the test.
double share(const fs::path& file, int x0, int y0, int x1, int y1,
             const std::function<bool(const std::array<int, 3>&)>& test) {
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &n, 3);
    if (!pixels) return 0.0;
    int passed = 0, all = 0;
    for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(w, x1); ++x, ++all) {
            const unsigned char* p = pixels + (static_cast<std::size_t>(y) * w + x) * 3;
            passed += test({p[0], p[1], p[2]});
        }
    stbi_image_free(pixels);
    return all ? static_cast<double>(passed) / all : 0.0;
}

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

/// The mean of all a picture's colour values, 0 to 255.
double brightness(const fs::path& file) {
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &n, 3);
    if (!pixels) return -1.0;
    double sum = 0.0;
    for (int i = 0; i < w * h * 3; ++i) sum += pixels[i];
    stbi_image_free(pixels);
    return sum / (w * h * 3);
}

TEST_F(ThemeWindowTest, ASceneSwitchFadesOutOverTheOldSceneAndInOverTheNewWhileTheSceneChangesAtOnce) {
    for (const char* needed : {"MainMenu", "1"})
        if (!contentHas(needed)) GTEST_SKIP() << "the content has no scene \"" << needed << "\"";
    const auto shot = [&](const char* name) {
        return R"({"cmd": "screenshot", "file": ")" + (dir_ / name).string() + R"(.png"})";
    };
    const auto answers =
        play(DASH_CONTENT_DIR,
             {R"({"cmd": "run", "seconds": 15, "until_scene": "MainMenu"})", R"({"cmd": "run", "seconds": 1})",
              shot("before"), R"({"cmd": "load", "scene": "1"})", R"({"cmd": "scene"})", shot("out"),
              R"({"cmd": "frames", "n": 6})", shot("black"), R"({"cmd": "frames", "n": 8})", shot("in"),
              R"({"cmd": "run", "seconds": 1})", shot("after"), R"({"cmd": "quit"})"});
    ASSERT_EQ(answers.size(), 13u);
    for (const auto& a : answers) EXPECT_EQ(a.value("ok", false), true) << a.dump();
    EXPECT_EQ(answers[3]["scene"], "1") << "the switch waits for the fade";
    EXPECT_EQ(answers[4]["scene"], "1");

    const double before = brightness(dir_ / "before.png"), after = brightness(dir_ / "after.png");
    const double out = brightness(dir_ / "out.png"), black = brightness(dir_ / "black.png");
    const double in = brightness(dir_ / "in.png");
    ASSERT_GT(before, 20.0);
    ASSERT_GT(after, 20.0);
    // The first frame after the switch still shows the menu the right way up, a little darker: the Play
    // button's green in the middle, the coin's gold at the top right.
    EXPECT_GT(out, before * 0.8);
    EXPECT_LT(out, before * 0.97);
    const auto play = pixel(dir_ / "out.png", 640, 460), coin = pixel(dir_ / "out.png", 1092, 64);
    EXPECT_GT(play[1], play[0] + 40) << "the menu's Play button is not under the fade";
    EXPECT_TRUE(coin[0] > 180 && coin[1] > 120 && coin[2] < 110) << "the menu's coin is not under the fade";
    EXPECT_LT(black, before * 0.2) << "the fade did not reach black";
    EXPECT_GT(in, after * 0.3) << "the new scene does not come up from black";
    EXPECT_LT(in, after * 0.8);
}

TEST_F(ThemeWindowTest, TheTitleLogoShowsAtTheTopOfTheMenuInBothLayouts) {
    if (!contentHas("MainMenu")) GTEST_SKIP() << "the content has no menu";
    // The logo's rectangle, in screenshot pixels: 384 x 60 below the top edge, 1.4 times that upright.
    struct Layout {
        const char* size;
        int x0, y0, x1, y1;
    };
    for (const Layout& layout : {Layout{"--width 1280 --height 720", 448, 2, 832, 62},
                                 Layout{"--width 720 --height 1280", 91, 120, 629, 204}}) {
        SCOPED_TRACE(layout.size);
        const fs::path menu = dir_ / "menu.png";
        play(DASH_CONTENT_DIR,
             {R"({"cmd": "run", "seconds": 15, "until_scene": "MainMenu"})", R"({"cmd": "run", "seconds": 0.5})",
              R"({"cmd": "screenshot", "file": ")" + menu.string() + R"("})", R"({"cmd": "quit"})"},
             layout.size);
        // Letters from light gold at the top to orange at the foot, in an outline darker than the menu's
        // ground; the band just below it is the menu's own.
        const auto lightGold = [](const std::array<int, 3>& c) { return c[0] > 240 && c[1] > 200 && c[2] < 170; };
        const auto orange = [](const std::array<int, 3>& c) { return c[0] > 220 && c[1] < 175 && c[2] < 90; };
        const auto outline = [](const std::array<int, 3>& c) { return c[0] + c[1] + c[2] < 100; };
        EXPECT_GT(share(menu, layout.x0, layout.y0, layout.x1, layout.y1, lightGold), 0.05);
        EXPECT_GT(share(menu, layout.x0, layout.y0, layout.x1, layout.y1, orange), 0.05);
        EXPECT_GT(share(menu, layout.x0, layout.y0, layout.x1, layout.y1, outline), 0.08);
        const int below = layout.y1 + (layout.y1 - layout.y0) / 2;
        EXPECT_LT(share(menu, layout.x0, layout.y1 + 2, layout.x1, below, golden), 0.02);
    }
}

TEST_F(ThemeWindowTest, ALongTranslationStaysOnItsButtonsFace) {
    if (!contentHas("MainMenu")) GTEST_SKIP() << "the content has no menu";
    // In Russian "FREE 1000 GOLD" reads "1000 ЗОЛОТА БЕСПЛАТНО", wider than the button's 260 canvas units at its
    // type size: it is drawn smaller, on the face (30..290 from the left at 1280 x 720), not over the gap
    // beside it.
    const fs::path menu = dir_ / "menu.png";
    play(DASH_CONTENT_DIR,
         {R"({"cmd": "run", "seconds": 15, "until_scene": "MainMenu"})", R"({"cmd": "run", "seconds": 0.5})",
          R"({"cmd": "screenshot", "file": ")" + menu.string() + R"("})", R"({"cmd": "quit"})"},
         "--lang ru");
    const auto white = [](const std::array<int, 3>& c) { return c[0] > 230 && c[1] > 230 && c[2] > 230; };
    EXPECT_GT(share(menu, 40, 150, 280, 170, white), 0.03) << "the label is not on the face";
    EXPECT_EQ(share(menu, 0, 150, 30, 170, white), 0.0) << "the label runs past the face's left edge";
    EXPECT_EQ(share(menu, 291, 150, 300, 170, white), 0.0) << "the label runs past the face's right edge";
}

} // namespace
