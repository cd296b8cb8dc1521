// A game played in the window with --record replays without a window to the same game: the nickname typed
// into the menu's field, the Play button tapped, the keyboard steering the fighter in the tutorial.
#include "WindowTest.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using nlohmann::json;

class RecordedWindowTest : public WindowTest {
protected:
    /// Runs dash-arena with these arguments (under the test's Xvfb server for a window), its output into
    /// `name` in the test's folder; the exit status.
    int run(const std::string& arguments, const std::string& name, bool window = false) {
        // In the sanitizer build the system libraries' leaks behind a window are listed in lsan.supp.
        const std::string suppressions =
            (std::filesystem::path(DASH_TEST_FIXTURES) / "window/fixtures/lsan.supp").string();
        const std::string command =
            (window ? "SDL_AUDIODRIVER=dummy LSAN_OPTIONS=print_suppressions=0:suppressions='" + suppressions +
                          "' timeout 120 xvfb-run -n " + server_ + " -s '-screen 0 1280x1280x24' "
                    : std::string()) +
            "'" + std::string(DASH_EXECUTABLE) + "' --content-dir '" + DASH_CONTENT_DIR + "' " + arguments + " >'" +
            (dir_ / name).string() + "' 2>'" + (dir_ / (name + ".log")).string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string text(const std::string& name) {
        std::ifstream in(dir_ / name);
        std::stringstream all;
        all << in.rdbuf();
        std::string t = all.str();
        // Wall time aside.
        return t.substr(0, t.rfind("simulated "));
    }
};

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
             // A window held upright: the canvas it lays the interface on is recorded too.
             "--width 720 --height 1000 --record '" + recording.string() + "'");
    ASSERT_EQ(answers.size(), 15u);
    ASSERT_EQ(answers[12]["value"], "Bob");
    std::ifstream recorded(recording);
    std::stringstream lines;
    lines << recorded.rdbuf();
    EXPECT_NE(lines.str().find(R"({"a":{"cmd":"canvas","height":)"), std::string::npos);

    // 0: every second's positions as recorded.
    ASSERT_EQ(run("replay --json '" + recording.string() + "'", "replayed"), 0);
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

TEST_F(RecordedWindowTest, AReplayInTheWindowPlaysTheSameAsWithout) {
    const auto recording = dir_ / "match.rec";
    ASSERT_EQ(run("--lang C sim --scene 1 --seed 4 --max-seconds 8 --record '" + recording.string() + "'", "sim"), 2);
    ASSERT_EQ(run("replay '" + recording.string() + "'", "headless"), 0);
    const auto picture = dir_ / "last.png";
    ASSERT_EQ(
        run("replay --window --screenshot '" + picture.string() + "' '" + recording.string() + "'", "window", true), 0);
    EXPECT_EQ(text("window"), text("headless"));
    EXPECT_EQ(text("headless"), text("sim"));
    expectPicture(picture);
}

} // namespace
