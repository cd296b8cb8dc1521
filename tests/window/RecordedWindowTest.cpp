// A game played in the window with --record replays without a window to the same game: the nickname typed
// into the menu's field, the Play button tapped, the keyboard steering the fighter in the tutorial.
#include "WindowTest.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using nlohmann::json;

class RecordedWindowTest : public WindowTest {};

TEST_F(RecordedWindowTest, AGamePlayedInTheWindowReplaysHeadlessToTheSameGame) {
    const auto recording = dir_ / "window.rec";
    const auto answers =
        play(DASH_CONTENT_DIR,
             {R"({"cmd": "run", "seconds": 1.5})", R"({"cmd": "tap", "object": "InputField"})",
              R"({"cmd": "text", "text": "Bob"})", R"({"cmd": "key", "key": "Return"})", R"({"cmd": "frames", "n": 2})",
              R"({"cmd": "tap", "object": "b_Play"})", R"({"cmd": "run", "seconds": 2})",
              R"({"cmd": "key", "key": "Right", "down": true})", R"({"cmd": "run", "seconds": 3})",
              R"({"cmd": "key", "key": "Right", "down": false})", R"({"cmd": "key", "key": "Up", "down": true})",
              R"({"cmd": "run", "seconds": 2.5})", R"({"cmd": "store_get", "key": "Nickname", "type": "text"})",
              R"({"cmd": "store_get", "key": "Gold", "type": "int"})", R"({"cmd": "quit"})"},
             "--record '" + recording.string() + "'");
    ASSERT_EQ(answers.size(), 15u);
    ASSERT_EQ(answers[12]["value"], "Bob");

    const std::string command = "'" + std::string(DASH_EXECUTABLE) + "' --content-dir '" + DASH_CONTENT_DIR +
                                "' replay --json '" + recording.string() + "' >'" + (dir_ / "replayed").string() +
                                "' 2>'" + (dir_ / "replay.log").string() + "'";
    // 0: every second's positions as recorded.
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(dir_ / "replayed");
    const json replayed = json::parse(in);
    EXPECT_EQ(replayed["stored"]["Gold"], answers[13]["value"]);
    std::vector<std::string> scenes;
    std::string you;
    for (const json& e : replayed["events"]) {
        if (e["kind"] == "scene") scenes.push_back(e["scene"]);
        if (e["kind"] == "start") you = e["you"];
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"loading", "firstStart", "MainMenu", "tutorial"}));
    EXPECT_EQ(you, "Bob") << replayed.dump();
}

} // namespace
