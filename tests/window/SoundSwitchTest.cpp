// The on-screen sound switch in a real window: a press steps the sound (all on, the music off, all off),
// the window keeps it in its settings file, the keys change it too and the switch shows what they set, in
// the menu and on the pause panel alike.

#include "WindowTest.h"

#include "platform/sdl/ClientSettings.h"

#include <gtest/gtest.h>

namespace {

class SoundSwitchTest : public WindowTest {};

std::string labelOf(const std::string& button) {
    return R"({"cmd": "get", "object": ")" + button + R"(/label", "component": "TextLabel", "field": "text"})";
}

TEST_F(SoundSwitchTest, APressStepsTheSoundTheKeysShowOnItAndTheWindowKeepsIt) {
    for (const char* needed : {"MainMenu", "1"})
        if (!contentHas(needed)) GTEST_SKIP() << "the content has no scene \"" << needed << "\"";
    const std::string menu = "Canvas/mainScreen/b_sound", pause = "Canvas/PausePanel/b_sound";
    // A tap names the object; the one in view is the menu's, then the pause panel's.
    const std::string tap = R"({"cmd": "tap", "object": "b_sound"})";
    const std::string frame = R"({"cmd": "frames", "n": 2})";
    const auto answers = play(DASH_CONTENT_DIR, {R"({"cmd": "run", "seconds": 15, "until_scene": "MainMenu"})",
                                                 labelOf(menu),
                                                 tap,
                                                 frame,
                                                 labelOf(menu), // music off
                                                 R"({"cmd": "key", "key": "M"})",
                                                 frame,
                                                 labelOf(menu), // all off
                                                 tap,
                                                 frame,
                                                 labelOf(menu), // all on
                                                 R"({"cmd": "load", "scene": "1"})",
                                                 R"({"cmd": "run", "seconds": 1})",
                                                 R"({"cmd": "key", "key": "Escape"})",
                                                 frame,
                                                 labelOf(pause),
                                                 tap,
                                                 frame,
                                                 labelOf(pause),
                                                 R"({"cmd": "quit"})"});
    ASSERT_EQ(answers.size(), 20u);
    const auto text = [&answers](std::size_t i) { return answers[i].value("value", std::string("?")); };
    EXPECT_EQ(text(1), "SOUND ON");
    EXPECT_EQ(text(4), "MUSIC OFF");
    EXPECT_EQ(text(7), "SOUND OFF") << "the key's mute shown on the switch";
    EXPECT_EQ(text(10), "SOUND ON");
    EXPECT_EQ(text(15), "SOUND ON") << "the pause panel's switch shows the same";
    EXPECT_EQ(text(18), "MUSIC OFF");
    std::string problem;
    const auto kept = platform::ClientSettings::load(dir_ / "data", &problem);
    EXPECT_EQ(problem, "");
    EXPECT_FALSE(kept.muted);
    EXPECT_TRUE(kept.musicMuted);
}

TEST_F(SoundSwitchTest, TheKeysReachThePausePanelsSwitchBelowItsButtons) {
    if (!contentHas("1")) GTEST_SKIP() << "the content has no arena 1";
    const std::string pause = "Canvas/PausePanel/b_sound";
    const std::string key = R"({"cmd": "key", "key": ")";
    // The first Enter shows the focus; each Down steps to the next button below; Enter presses.
    const auto answers =
        play(DASH_CONTENT_DIR,
             {R"({"cmd": "load", "scene": "1"})", R"({"cmd": "run", "seconds": 1})", key + R"(Escape"})",
              key + R"(Return"})", key + R"(Down"})", key + R"(Down"})", key + R"(Down"})", key + R"(Down"})",
              key + R"(Return"})", R"({"cmd": "frames", "n": 2})", labelOf(pause), R"({"cmd": "quit"})"});
    ASSERT_EQ(answers.size(), 12u);
    EXPECT_EQ(answers[10].value("value", std::string("?")), "MUSIC OFF");
}

} // namespace
