// Reading the arena in a real window: the minimap's walls over an opaque panel, the items' pictures
// above them and on the minimap, and the scenery around the arenas, judged by the colours the screenshots
// show where they belong.

#include "WindowTest.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <tuple>

namespace {

namespace fs = std::filesystem;

class ArenaReadingTest : public WindowTest {
protected:
    void expectMinimapOfWallsOnly(const std::string& size, int width, int height);
};

/// A screenshot's pixels, read once.
class Picture {
public:
    explicit Picture(const fs::path& file) : pixels_(stbi_load(file.string().c_str(), &w_, &h_, &n_, 3)) {}
    ~Picture() { stbi_image_free(pixels_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool loaded() const { return pixels_ != nullptr; }
    /// The colour at (x, y) from the top left; -1s outside the picture.
    std::array<int, 3> at(int x, int y) const {
        if (!pixels_ || x < 0 || y < 0 || x >= w_ || y >= h_) return {-1, -1, -1};
        const unsigned char* p = pixels_ + (static_cast<std::size_t>(y) * w_ + x) * 3;
        return {p[0], p[1], p[2]};
    }
    /// How many pixels of the square of half side `half` around (x, y) pass the test.
    template <class Test> int count(int x, int y, int half, Test test) const {
        int n = 0;
        for (int j = y - half; j <= y + half; ++j)
            for (int i = x - half; i <= x + half; ++i) n += test(at(i, j));
        return n;
    }

private:
    int w_ = 0, h_ = 0, n_ = 0;
    unsigned char* pixels_;
};

/// The power-ups' badges are blue, the weapons' red.
bool blue(const std::array<int, 3>& c) { return c[2] > c[0] + 80 && c[2] > 150; }

/// Arena 1 in a window of this size: the minimap panel shows the walls where they are and nothing of
/// the world under it.
void ArenaReadingTest::expectMinimapOfWallsOnly(const std::string& size, int width, int height) {
    const fs::path shot = dir_ / "map.png";
    // The ground turned magenta: a panel that lets the world through shows it tinted.
    const auto answers = play(
        DASH_CONTENT_DIR,
        {R"({"cmd":"store_set","key":"Nickname","text":"Zoe"})", R"({"cmd":"load","scene":"1"})",
         R"({"cmd":"run","seconds":0.5})",
         R"({"cmd":"set","object":"Surroundings","component":"MeshRenderer","field":"sharedMaterial","value":[1,0,1,1]})",
         R"({"cmd":"set","object":"Arena/Floor","component":"MeshRenderer","field":"sharedMaterial","value":[1,0,1,1]})",
         R"({"cmd":"screenshot","file":")" + shot.string() + R"("})", R"({"cmd":"object","name":"Zoe"})",
         R"({"cmd":"object","name":"map"})", R"({"cmd":"quit"})"},
        size);
    ASSERT_EQ(answers.size(), 9u);
    const nlohmann::json player = answers[6]["position"], map = answers[7]["position"];
    // Canvas units are window pixels at these sizes; the panel is 240 across, 4 pixels a world unit.
    const int cx = width / 2 + map[0].get<int>(), cy = height / 2 - map[1].get<int>();
    const Picture picture(shot);
    ASSERT_TRUE(picture.loaded());
    const auto at = [&](int x, int y) { return picture.at(x, y); };
    int tinted = 0;
    for (int y = cy - 116; y <= cy + 116; ++y)
        for (int x = cx - 116; x <= cx + 116; ++x) {
            const auto c = at(x, y);
            tinted += c[0] > c[1] + 60 && c[2] > c[1] + 60;
        }
    // Arena 1's outer walls run along x at z = 18.5 and z = -18.5: the nearer one crosses the panel
    // 4 pixels a unit from its centre, here looked at 5 units beside the player's own dot.
    const float px = player[0].get<float>(), pz = player[2].get<float>();
    const float wallZ = pz > 0 ? 18.5f : -18.5f;
    const int x = cx + (px > 0 ? -20 : 20), y = cy - static_cast<int>(std::lround((wallZ - pz) * 4.0f));
    const auto wall = at(x, y), inside = at(x, y + (wallZ > 0 ? 12 : -12));
    EXPECT_EQ(tinted, 0) << "the world shows through the minimap";
    EXPECT_GT(wall[2], 150) << "no wall on the minimap at " << x << ", " << y;
    EXPECT_LT(inside[2], 90) << "the panel inside the wall is dark";
}

TEST_F(ArenaReadingTest, TheMinimapShowsTheArenasWallsAndNothingOfTheWorldUnderIt) {
    if (!contentHas("1")) GTEST_SKIP() << "the content has no arena 1";
    expectMinimapOfWallsOnly("--width 1280 --height 720", 1280, 720);
}

TEST_F(ArenaReadingTest, TheMinimapShowsTheArenasWallsAndNothingOfTheWorldUnderItInAPortraitWindow) {
    if (!contentHas("1")) GTEST_SKIP() << "the content has no arena 1";
    expectMinimapOfWallsOnly("--width 720 --height 1280", 720, 1280);
}

TEST_F(ArenaReadingTest, ALandedItemShowsItsPictureAboveItAndOnTheMinimap) {
    if (!contentHas("1")) GTEST_SKIP() << "the content has no arena 1";
    const fs::path shot = dir_ / "item.png";
    // A power-up box ("Cam", alone) dropped in the waiting phase lands 4 s later, its crate still over it;
    // the camera follows the item so it is in view.
    const auto answers =
        play(DASH_CONTENT_DIR,
             {R"({"cmd":"store_set","key":"Nickname","text":"Zoe"})", R"({"cmd":"load","scene":"1"})",
              R"({"cmd":"run","seconds":0.5})",
              R"({"cmd":"call","object":"GameManager","component":"GameManager","op":"NewItem","arg":5})",
              R"({"cmd":"run","seconds":4.2})",
              R"({"cmd":"set","object":"Main Camera","component":"CameraMovement","field":"hero","value":"Cam"})",
              R"({"cmd":"run","seconds":0.5})", R"({"cmd":"screenshot","file":")" + shot.string() + R"("})",
              R"({"cmd":"object","name":"Cam"})", R"({"cmd":"object","name":"Main Camera"})",
              R"({"cmd":"get","object":"Main Camera","component":"Camera","field":"orthographicSize"})",
              R"({"cmd":"object","name":"Zoe"})", R"({"cmd":"object","name":"map"})", R"({"cmd":"quit"})"},
             "--width 1280 --height 720");
    ASSERT_EQ(answers.size(), 14u);
    ASSERT_EQ(answers[8]["exists"], true) << "the item has not landed or was taken";
    const auto vec = [](const nlohmann::json& v) { return std::array<float, 3>{v[0], v[1], v[2]}; };
    const auto item = vec(answers[8]["position"]), eye = vec(answers[9]["position"]);
    const auto player = vec(answers[11]["position"]), map = vec(answers[12]["position"]);
    // The camera looks 63.43 degrees down along +z; its view size is half the 720 pixels' height.
    const float perUnit = 360.0f / answers[10]["value"].get<float>();
    const float upY = std::cos(63.43f * 3.14159265f / 180.0f), upZ = std::sin(63.43f * 3.14159265f / 180.0f);
    const float iconHeight = 2.4f, iconSize = 1.6f;
    const float sx = 640.0f + (item[0] - eye[0]) * perUnit;
    const float sy = 360.0f - ((item[1] + iconHeight - eye[1]) * upY + (item[2] - eye[2]) * upZ) * perUnit;
    const Picture picture(shot);
    ASSERT_TRUE(picture.loaded());
    // The eye badge: a blue ring around a white eye; its top part, above the eye, is blue.
    const int x = static_cast<int>(std::lround(sx)), y = static_cast<int>(std::lround(sy - 0.36f * iconSize * perUnit));
    EXPECT_GT(picture.count(x, y, 2, blue), 20) << "no picture above the item at " << x << ", " << y;
    // On the minimap, 4 pixels a unit from its centre, the item's marker is the same blue badge.
    const int mx = 640 + static_cast<int>(std::lround(map[0] + (item[0] - player[0]) * 4.0f));
    const int my = 360 - static_cast<int>(std::lround(map[1] + (item[2] - player[2]) * 4.0f));
    EXPECT_GT(picture.count(mx, my, 12, blue), 120) << "no picture on the minimap at " << mx << ", " << my;
}

TEST_F(ArenaReadingTest, EveryArenaAndTheTutorialStandAmidSceneryOutToTheWidestView) {
    // The surroundings' ground turned magenta and the view widened far out: on the band around the floor
    // that the widest view can show, trees, rocks and bushes cover part of the ground.
    const std::vector<std::string> scenes{"1", "2", "3", "4", "tutorial"};
    std::vector<std::string> script{R"({"cmd":"store_set","key":"Nickname","text":"Zoe"})"};
    for (const std::string& scene : scenes) {
        script.push_back(R"({"cmd":"load","scene":")" + scene + R"("})");
        script.push_back(R"({"cmd":"run","seconds":0.5})");
        script.push_back(
            R"({"cmd":"set","object":"Surroundings","component":"MeshRenderer","field":"sharedMaterial","value":[1,0,1,1]})");
        script.push_back(
            R"({"cmd":"set","object":"Main Camera","component":"Camera","field":"orthographicSize","value":24})");
        script.push_back(R"({"cmd":"screenshot","file":")" + (dir_ / scene).string() + R"(.png"})");
        script.push_back(R"({"cmd":"object","name":"Main Camera"})");
        script.push_back(R"({"cmd":"object","name":"Arena/Floor"})");
    }
    script.push_back(R"({"cmd":"quit"})");
    const auto answers = play(DASH_CONTENT_DIR, script, "--width 1280 --height 720");
    ASSERT_EQ(answers.size(), script.size());
    const float slope = std::cos(63.43f * 3.14159265f / 180.0f), rise = std::sin(63.43f * 3.14159265f / 180.0f);
    for (std::size_t k = 0; k < scenes.size(); ++k) {
        SCOPED_TRACE(scenes[k]);
        const std::size_t at = 1 + k * 7; // the scene's load
        const nlohmann::json eye = answers[at + 5]["position"], floor = answers[at + 6];
        ASSERT_EQ(floor["exists"], true);
        // The floor's half size, its margin, and the widest view's reach beyond it (12 units of view).
        const float half = floor["local_scale"][0].get<float>() / 2.0f, clear = half + 1.5f, outer = clear + 22.0f;
        const Picture picture(dir_ / (scenes[k] + ".png"));
        ASSERT_TRUE(picture.loaded());
        const float perUnit = 360.0f / 24.0f;
        int band = 0, covered = 0;
        // The screen's sides, clear of the HUD and the hints of the middle; each pixel traced back to the ground.
        for (int y = 120; y < 720; y += 2)
            for (int x = 0; x < 1280; x += 2) {
                if ((x >= 300 && x < 1000) || (x >= 1000 && y < 380)) continue;
                const float dx = (x - 640.0f) / perUnit, dy = (360.0f - y) / perUnit;
                const float gx = eye[0].get<float>() + dx;
                const float planeY = eye[1].get<float>() + slope * dy, planeZ = eye[2].get<float>() + rise * dy;
                const float gz = planeZ + slope * planeY / rise;
                const float reach = std::max(std::abs(gx), std::abs(gz));
                if (reach < clear + 3.0f || reach > outer) continue; // not the walls leaning out on the picture
                ++band;
                const auto c = picture.at(x, y);
                covered += !(c[0] > c[1] + 60 && c[2] > c[1] + 60);
            }
        ASSERT_GT(band, 1000) << "the view shows little of the band";
        EXPECT_GT(static_cast<double>(covered) / band, 0.03) << "bare ground around the arena";
    }
}

} // namespace
