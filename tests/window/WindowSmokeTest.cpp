// The game in a real window under Xvfb: the client draws, takes clicks through its interface, and its
// screenshots show a picture, not an empty window. Skipped where no Xvfb can start.

#include "WindowTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

class WindowSmokeTest : public WindowTest {};

TEST(WindowWithoutDisplay, PlayEndsWithTheNoWindowStatusSoTheRunScriptCanFallBack) {
    const auto dir = fs::temp_directory_path() / ("dash-nowindow-" + std::to_string(std::random_device{}()));
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 '" +
                                std::string(DASH_EXECUTABLE) + "' --data-dir '" + dir.string() +
                                "' play >/dev/null 2>'" + (dir.string() + ".err") + "'";
    const int status = std::system(command.c_str());
    std::ifstream err(dir.string() + ".err");
    std::stringstream text;
    text << err.rdbuf();
    fs::remove_all(dir);
    fs::remove(dir.string() + ".err");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << text.str();
    EXPECT_NE(text.str().find("cannot open a window"), std::string::npos) << text.str();
}

TEST_F(WindowSmokeTest, DrawsTheSceneAndAClickOnAButtonCallsItsBindings) {
    const fs::path shot = dir_ / "showcase.png";
    const auto answers =
        play(fs::path(DASH_TEST_FIXTURES) / "window/fixtures/showcase",
             {R"({"cmd": "run", "seconds": 0.3})", R"({"cmd": "screenshot", "file": ")" + shot.string() + R"("})",
              R"({"cmd": "sounds"})", R"({"cmd": "tap", "object": "b_Play"})", R"({"cmd": "frames", "n": 2})",
              R"({"cmd": "sounds"})", R"({"cmd": "tap", "x": 0, "y": 0})", R"({"cmd": "frames", "n": 2})",
              R"({"cmd": "sounds"})",
              // Typing into the field: a press starts the editing with the whole text selected, so the
              // first text replaces it; then Backspace and more text edit in place; Enter ends it.
              R"({"cmd": "tap", "object": "InputField"})", R"({"cmd": "text", "text": "Bob"})",
              R"({"cmd": "key", "key": "Backspace"})", R"({"cmd": "text", "text": "Пётр 金 Nguyễn long name"})",
              R"({"cmd": "key", "key": "Return"})", R"({"cmd": "frames", "n": 2})",
              R"({"cmd": "get", "object": "InputField", "component": "InputField", "field": "text"})",
              R"({"cmd": "quit"})"});
    ASSERT_EQ(answers.size(), 17u);
    for (const auto& a : answers) EXPECT_EQ(a.value("ok", false), true) << a.dump();
    EXPECT_EQ(answers[0]["scene"], "showcase");
    EXPECT_TRUE(answers[2]["events"].empty());
    EXPECT_EQ(answers[5]["events"], nlohmann::json::parse(R"([{"object": "s_click", "event": "play"}])"))
        << "the tap on Play went through the interface to the button";
    EXPECT_TRUE(answers[8]["events"].empty()) << "a tap beside the button clicks nothing";
    EXPECT_EQ(answers[15]["value"], "BoПётр 金 Ngu")
        << "the old name replaced, then edited in place, cut to the field's 12 characters";
    expectPicture(shot);
    // The Play button (300 x 90 at 0, -260: pixels 490 to 790 across, 575 to 665 down) is rounded and raised:
    // its corner shows what lies under it, its face is its green, its lip below a darker green.
    const auto corner = pixel(shot, 491, 576), face = pixel(shot, 640, 600), lip = pixel(shot, 640, 663);
    EXPECT_FALSE(corner[1] > corner[0] + 60 && corner[1] > corner[2] + 60) << "a square corner";
    EXPECT_GT(face[1], face[0] + 60) << "the face is green";
    EXPECT_GT(lip[1], lip[0] + 20) << "the lip is green too";
    EXPECT_LT(lip[1], face[1] - 30) << "and darker than the face";
}

TEST_F(WindowSmokeTest, TheSunCastsAShadowOfTheWallOnTheFloorBesideIt) {
    const fs::path shot = dir_ / "shadow.png";
    play(fs::path(DASH_TEST_FIXTURES) / "window/fixtures/showcase",
         {R"({"cmd": "run", "seconds": 0.3})", R"({"cmd": "screenshot", "file": ")" + shot.string() + R"("})",
          R"({"cmd": "quit"})"});
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr);
    const auto brightness = [&](int x, int y) {
        const unsigned char* p = pixels + (y * w + x) * 3;
        return p[0] + p[1] + p[2];
    };
    // The wall stands at x -7 (pixels 340 to 380 across); the sun shines from the right and behind.
    const int shade = brightness(325, 250), open = brightness(250, 250), lit = brightness(420, 250);
    stbi_image_free(pixels);
    EXPECT_LT(shade, open * 3 / 4) << "no shadow on the sun's far side of the wall";
    EXPECT_NEAR(open, lit, 12) << "the floor away from the wall is lit alike on both sides";
}

TEST_F(WindowSmokeTest, F12NumbersScreenshotsAfterTheOnesInTheDataFolderAndNeverWritesThroughALink) {
    fs::create_directories(dir_ / "data");
    std::ofstream(dir_ / "data" / "screenshot-1.png") << "last session's";
    std::ofstream(dir_ / "precious") << "kept";
    fs::create_symlink(dir_ / "precious", dir_ / "data" / "screenshot-2.png");
    const auto answers =
        play(fs::path(DASH_TEST_FIXTURES) / "window/fixtures/showcase",
             {R"({"cmd": "run", "seconds": 0.2})", R"({"cmd": "key", "key": "F12"})", R"({"cmd": "frames", "n": 2})",
              R"({"cmd": "key", "key": "F12"})", R"({"cmd": "frames", "n": 2})", R"({"cmd": "quit"})"});
    for (const auto& a : answers) EXPECT_EQ(a.value("ok", false), true) << a.dump();
    std::stringstream kept, earlier;
    kept << std::ifstream(dir_ / "precious").rdbuf();
    earlier << std::ifstream(dir_ / "data" / "screenshot-1.png").rdbuf();
    EXPECT_EQ(kept.str(), "kept");
    EXPECT_EQ(earlier.str(), "last session's");
    expectPicture(dir_ / "data" / "screenshot-3.png");
    expectPicture(dir_ / "data" / "screenshot-4.png");
}

TEST_F(WindowSmokeTest, GameGoesFromTheLoadingSceneToTheMenuAndPlayStartsTheTutorial) {
    for (const char* needed : {"MainMenu", "tutorial"})
        if (!contentHas(needed)) GTEST_SKIP() << "the content has no scene \"" << needed << "\" yet";
    const fs::path menu = dir_ / "menu.png", tutorial = dir_ / "tutorial.png";
    const auto answers =
        play(DASH_CONTENT_DIR,
             {R"({"cmd": "run", "seconds": 15, "until_scene": "MainMenu"})", R"({"cmd": "run", "seconds": 0.5})",
              R"({"cmd": "screenshot", "file": ")" + menu.string() + R"("})", R"({"cmd": "tap", "object": "b_Play"})",
              R"({"cmd": "run", "seconds": 15, "until_scene": "tutorial"})", R"({"cmd": "run", "seconds": 1})",
              R"({"cmd": "screenshot", "file": ")" + tutorial.string() + R"("})",
              // Escape pauses the match and continues it.
              R"({"cmd": "key", "key": "Escape"})", R"({"cmd": "frames", "n": 2})", R"({"cmd": "scene"})",
              R"({"cmd": "key", "key": "Escape"})", R"({"cmd": "frames", "n": 2})", R"({"cmd": "scene"})",
              // Losing the focus pauses it too.
              R"({"cmd": "blur"})", R"({"cmd": "frames", "n": 2})", R"({"cmd": "scene"})", R"({"cmd": "quit"})"});
    ASSERT_EQ(answers.size(), 17u);
    EXPECT_EQ(answers[0]["scene"], "MainMenu");
    EXPECT_EQ(answers[4]["scene"], "tutorial") << "Play did not start the tutorial";
    EXPECT_EQ(answers[9]["time_scale"], 0.0) << "Escape did not pause";
    EXPECT_EQ(answers[12]["time_scale"], 1.0) << "Escape again did not continue";
    EXPECT_EQ(answers[15]["time_scale"], 0.0) << "losing the focus did not pause";
    expectPicture(menu);
    expectPicture(tutorial);
}

TEST_F(WindowSmokeTest, APanelOverTheScreenTakesThePressesOfWhatLiesUnderIt) {
    if (!contentHas("3")) GTEST_SKIP() << "the content has no arena 3";
    const fs::path offer = dir_ / "offer.png";
    const auto answers = play(
        DASH_CONTENT_DIR,
        {R"({"cmd": "run", "seconds": 15, "until_scene": "MainMenu"})", R"({"cmd": "run", "seconds": 0.5})",
         // The fourth game: Play opens the offer window, which dims the menu behind it.
         R"({"cmd": "store_set", "key": "StartGameCount", "int": 3})", R"({"cmd": "tap", "object": "b_Play"})",
         R"({"cmd": "frames", "n": 2})", R"({"cmd": "tap", "object": "b_skins"})", R"({"cmd": "frames", "n": 2})",
         R"({"cmd": "object", "name": "skinScreen"})", R"({"cmd": "screenshot", "file": ")" + offer.string() + R"("})",
         // Its only ways out lead into a game: the decline shows after 1.5 s.
         R"({"cmd": "run", "seconds": 1.6})", R"({"cmd": "tap", "object": "b_nothx"})",
         R"({"cmd": "run", "seconds": 15, "until_scene": "3"})", R"({"cmd": "run", "seconds": 1})",
         // The pause panel: the pause button under it, and the game under it, hear nothing.
         R"({"cmd": "key", "key": "Escape"})", R"({"cmd": "frames", "n": 2})", R"({"cmd": "native_calls"})",
         R"({"cmd": "tap", "object": "b_pause"})", R"({"cmd": "frames", "n": 2})", R"({"cmd": "native_calls"})",
         R"({"cmd": "scene"})", R"({"cmd": "quit"})"});
    ASSERT_EQ(answers.size(), 21u);
    for (const auto& a : answers) EXPECT_EQ(a.value("ok", false), true) << a.dump();
    EXPECT_EQ(answers[7]["local_position"][0], 9999) << "SKINS opened the wardrobe under the offer window";
    EXPECT_EQ(answers[11]["scene"], "3") << "the decline did not lead into the game";
    EXPECT_TRUE(answers[18]["calls"].empty())
        << "the pause button under the pause panel took a press: " << answers[18].dump();
    EXPECT_EQ(answers[19]["time_scale"], 0.0);
    expectPicture(offer);
}

TEST_F(WindowSmokeTest, TheMenuTheWardrobeAndThePausePanelAnswerTheKeysAndTheController) {
    if (!contentHas("tutorial")) GTEST_SKIP() << "the content has no tutorial";
    const fs::path focused = dir_ / "focused.png";
    const auto answers = play(
        DASH_CONTENT_DIR,
        {R"({"cmd": "run", "seconds": 15, "until_scene": "MainMenu"})", R"({"cmd": "run", "seconds": 0.5})",
         // The first arrow shows the focus on Play; the next one moves it down to SKINS.
         R"({"cmd": "key", "key": "Down"})", R"({"cmd": "key", "key": "Down"})", R"({"cmd": "frames", "n": 2})",
         R"({"cmd": "screenshot", "file": ")" + focused.string() + R"("})", R"({"cmd": "key", "key": "Return"})",
         R"({"cmd": "frames", "n": 2})", R"({"cmd": "object", "name": "skinScreen"})",
         // B goes back from the wardrobe; A then presses the main screen's Play.
         R"({"cmd": "button", "button": "B"})", R"({"cmd": "frames", "n": 2})",
         R"({"cmd": "object", "name": "skinScreen"})", R"({"cmd": "button", "button": "A"})",
         R"({"cmd": "run", "seconds": 15, "until_scene": "tutorial"})", R"({"cmd": "run", "seconds": 1})",
         // In the match the arrows steer; on the pause panel Enter presses its first button, Continue.
         R"({"cmd": "key", "key": "Escape"})", R"({"cmd": "frames", "n": 2})", R"({"cmd": "key", "key": "Return"})",
         R"({"cmd": "frames", "n": 2})", R"({"cmd": "scene"})", R"({"cmd": "quit"})"});
    ASSERT_EQ(answers.size(), 21u);
    for (const auto& a : answers) EXPECT_EQ(a.value("ok", false), true) << a.dump();
    EXPECT_EQ(answers[8]["local_position"][0], -300) << "Enter on SKINS did not open the wardrobe";
    EXPECT_EQ(answers[11]["local_position"][0], 9999) << "B did not go back from the wardrobe";
    EXPECT_EQ(answers[13]["scene"], "tutorial") << "A did not press Play";
    EXPECT_EQ(answers[19]["time_scale"], 1.0) << "Enter on the pause panel did not continue";
    expectPicture(focused);
}

} // namespace

TEST_F(WindowSmokeTest, EveryArenaHasGroundOutToTheEdgesOfTheWidestViewAtEveryShape) {
    // The arena's background colour is the void beyond the ground: a follow camera near a wall, or the
    // results view's wider camera, must still show ground there.
    const auto voidShare = [](const fs::path& file) {
        int w = 0, h = 0, n = 0;
        unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &n, 3);
        EXPECT_NE(pixels, nullptr) << file;
        if (!pixels) return 1.0;
        int empty = 0;
        for (int i = 0; i < w * h; ++i)
            empty += std::abs(pixels[i * 3] - 41) <= 2 && std::abs(pixels[i * 3 + 1] - 51) <= 2 &&
                     std::abs(pixels[i * 3 + 2] - 66) <= 2;
        stbi_image_free(pixels);
        return static_cast<double>(empty) / (w * h);
    };
    for (const char* size : {"--width 1280 --height 720", "--width 720 --height 1280"}) {
        std::vector<std::string> script{R"({"cmd":"store_set","key":"Nickname","text":"Zoe"})"};
        for (const char* arena : {"1", "2", "3", "4"}) {
            script.push_back(std::string(R"({"cmd":"load","scene":")") + arena + R"("})");
            script.push_back(R"({"cmd":"run","seconds":2})");
            script.push_back(
                R"({"cmd":"set","object":"Main Camera","component":"Camera","field":"orthographicSize","value":12})");
            script.push_back(R"({"cmd":"screenshot","file":")" + (dir_ / arena).string() + R"(.png"})");
            script.push_back(R"({"cmd":"frames","n":2})");
        }
        script.push_back(R"({"cmd":"quit"})");
        play(DASH_CONTENT_DIR, script, size);
        for (const char* arena : {"1", "2", "3", "4"})
            EXPECT_LT(voidShare(dir_ / (std::string(arena) + ".png")), 0.01) << "arena " << arena << ", " << size;
    }
}
