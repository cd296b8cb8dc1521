// The renderer's own effects in a real window: bursts where kill effects appear, sparks where an item goes,
// dust where a parachute goes, all gone again a few seconds later, and a shake that leaves the camera put.

#include "WindowTest.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

namespace fs = std::filesystem;

class EffectsWindowTest : public WindowTest {};

/// A 1280 x 720 screenshot's pixel of a ground point (height `y`) seen by the fixture's camera: at
/// (0, 30, -15), 63.4 degrees down, 9 units of view size, so 40 pixels a unit.
std::array<int, 2> onScreen(float x, float y, float z) {
    const float down = 63.4f * 3.14159265f / 180.0f;
    const float up = std::cos(down) * (y - 30.0f) + std::sin(down) * (z + 15.0f);
    return {static_cast<int>(std::lround(640.0f + 40.0f * x)), static_cast<int>(std::lround(360.0f - 40.0f * up))};
}

struct Picture {
    int w = 0, h = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> rgb{nullptr, stbi_image_free};
    explicit Picture(const fs::path& file) {
        int n = 0;
        rgb.reset(stbi_load(file.string().c_str(), &w, &h, &n, 3));
    }
    const unsigned char* at(int x, int y) const { return rgb.get() + (static_cast<std::size_t>(y) * w + x) * 3; }
};

/// How many pixels of the 90 x 90 square around `centre` differ clearly between two pictures.
int changed(const Picture& a, const Picture& b, std::array<int, 2> centre) {
    int count = 0;
    for (int y = centre[1] - 45; y < centre[1] + 45; ++y)
        for (int x = centre[0] - 45; x < centre[0] + 45; ++x) {
            const unsigned char *p = a.at(x, y), *q = b.at(x, y);
            count += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
        }
    return count;
}

TEST_F(EffectsWindowTest, KillsPickUpsAndLandingsShowForAMomentWhereTheyHappenAndTheCameraStaysPut) {
    const fs::path content = fs::path(DASH_TEST_FIXTURES) / "window/fixtures/effects";
    const fs::path kills = dir_ / "kills.png", lands = dir_ / "lands.png", calm = dir_ / "calm.png";
    // The window draws nothing of a new scene while its fade-out lasts, so the kill effects and the player's
    // fall are first seen when the fade-in starts; once it is over, the item and the parachute switch
    // themselves off (their TranslateDown's time is moved on).
    const auto answers =
        play(content,
             {R"({"cmd": "frames", "n": 26})", R"({"cmd": "object", "name": "Main Camera"})",
              R"({"cmd": "screenshot", "file": ")" + kills.string() + R"("})",
              R"({"cmd": "set", "object": "Speed", "component": "TranslateDown", "field": "timer", "value": 4.9})",
              R"({"cmd": "set", "object": "parachute", "component": "TranslateDown", "field": "timer", "value": 4.9})",
              R"({"cmd": "frames", "n": 14})", R"({"cmd": "screenshot", "file": ")" + lands.string() + R"("})",
              R"({"cmd": "run", "seconds": 3})", R"({"cmd": "object", "name": "Main Camera"})",
              R"({"cmd": "screenshot", "file": ")" + calm.string() + R"("})", R"({"cmd": "quit"})"});
    ASSERT_EQ(answers.size(), 11u);
    // Mid-shake and after it, the camera object is where the scene put it.
    for (const int i : {1, 8}) {
        EXPECT_EQ(answers[i]["position"][0].get<float>(), 0.0f);
        EXPECT_NEAR(answers[i]["position"][1].get<float>(), 30.0f, 1e-4f);
        EXPECT_NEAR(answers[i]["position"][2].get<float>(), -15.0f, 1e-4f);
    }
    const Picture k(kills), l(lands), c(calm);
    ASSERT_TRUE(k.rgb && l.rgb && c.rgb);
    ASSERT_EQ(k.w, 1280);
    const struct {
        const char* what;
        const Picture& shown;
        std::array<int, 2> where;
    } cases[] = {
        {"death burst", k, onScreen(-8, 0.9f, 4)},
        {"flame burst", k, onScreen(0, 0.9f, 4)},
        {"pick-up sparks", l, onScreen(-8, 0.6f, -4)},
        {"landing dust", l, onScreen(0, 0.1f, -4)},
    };
    // (A shotgun's pellets are gone from their spot by then; EffectCuesTest follows them.)
    for (const auto& e : cases) EXPECT_GT(changed(e.shown, c, e.where), 60) << e.what;
    // Away from every event nothing changes but the shield's breathing glow.
    EXPECT_LT(changed(k, c, onScreen(-4, 0, 0)), 5);
}

} // namespace
