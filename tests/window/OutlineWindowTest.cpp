// Fighters read on a dark floor whatever their skin: the parts of an animated model are drawn with a light
// outline, and nothing else is. Two equal dark balls on a dark floor, one a fighter's body, one a stone.

#include "WindowTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

namespace fs = std::filesystem;

class OutlineWindowTest : public WindowTest {};

/// The relative luminance of an 8-bit sRGB colour.
double luminance(const std::array<int, 3>& c) {
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]);
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

TEST_F(OutlineWindowTest, AFightersDarkBodyHasALightOutlineOnADarkFloorAndAStoneHasNone) {
    const fs::path content = fs::path(DASH_TEST_FIXTURES) / "window/fixtures/outline";
    const fs::path shot = dir_ / "outline.png";
    play(content, {R"({"cmd": "frames", "n": 30})", R"({"cmd": "screenshot", "file": ")" + shot.string() + R"("})",
                   R"({"cmd": "quit"})"});
    // The fixture's camera (0, 30, -15), 63.4 degrees down, 9 units of view size: 40 pixels a unit, the balls'
    // centres (x -4 and 4, 1.5 up) at these pixels, their radius 60 pixels.
    const int row = static_cast<int>(std::lround(360.0 - 40.0 * (std::cos(1.1066) * -28.5 + std::sin(1.1066) * 15.0)));
    const struct {
        const char* what;
        int centre;
        bool outlined;
    } balls[] = {{"fighter", 480, true}, {"stone", 800, false}};
    for (const auto& b : balls) {
        // The floor beside the ball on the sun's side, out of its shadow.
        const double floor = luminance(pixel(shot, b.centre + 90, row));
        double strongest = 1.0;
        for (int y = row - 3; y <= row + 3; ++y)
            for (int dx = 40; dx <= 62; ++dx)
                for (const int x : {b.centre - dx, b.centre + dx})
                    strongest = std::max(strongest, contrast(luminance(pixel(shot, x, y)), floor));
        if (b.outlined) EXPECT_GT(strongest, 4.0) << b.what;
        else EXPECT_LT(strongest, 2.0) << b.what;
    }
}

} // namespace
