/*
 * Feeds touch, key, stick and button events into the input and checks the single pointer and
 * steering state that comes out. The events go in through the DeviceInput, and the outcome is
 * mostly read by polling the ScriptedInput it was built on, just as a game would. A poll stands
 * for one frame: a press shows as pointerDown in the first poll after it and as pointerHeld from
 * then on, so the order of events and polls is part of what is tested.
 */
#include "platform/sdl/DeviceInput.h"

#include <gtest/gtest.h>

using platform::DeviceInput;
using platform::Key;

namespace {

class DeviceInputTest : public ::testing::Test {
protected:
    platform::ScriptedInput game;
    // Must stay declared after `game`: members are built in this order, and the input is handed a
    // game that has to exist already.
    DeviceInput input{game};
};

TEST_F(DeviceInputTest, DragFromWhereThePressBeganSteersAndReleaseIsTheStop) {
    input.pointerPressed({300, -100});
    engine::InputState s = game.poll();
    EXPECT_TRUE(s.pointerDown);
    EXPECT_TRUE(s.pointerHeld);
    EXPECT_EQ(s.horizontal, 0.0f) << "a press alone does not steer";

    struct Case {
        engine::Vec2 to;
        float h, v;
    };
    const float reach = platform::FloatingJoystick::kReach;
    // The targets are absolute positions measured from the press at (300, -100), not from the
    // previous target. Three reaches along both axes would be (3, 3), which is cut to length 1:
    // 0.7071 each way.
    for (const Case c : {Case{{300 + reach / 2, -100}, 0.5f, 0.0f}, Case{{300, -100 + reach / 4}, 0.0f, 0.25f},
                         Case{{300 - 3 * reach, -100}, -1.0f, 0.0f}, // held at full deflection
                         Case{{300 + 3 * reach, -100 + 3 * reach}, 0.70710677f, 0.70710677f}}) { // in the unit circle
        input.pointerMoved(c.to);
        s = game.poll();
        EXPECT_TRUE(s.pointerHeld);
        EXPECT_FALSE(s.pointerDown);
        EXPECT_NEAR(s.horizontal, c.h, 1e-5f) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(s.vertical, c.v, 1e-5f) << c.to.x << "," << c.to.y;
    }
    EXPECT_NEAR(input.joystick().origin().x, 300.0f, 1e-5f) << "the stick stays where the press began";

    input.pointerReleased();
    s = game.poll();
    EXPECT_TRUE(s.pointerUp);
    EXPECT_FALSE(s.pointerHeld);
    EXPECT_EQ(s.horizontal, 0.0f);
    EXPECT_EQ(s.vertical, 0.0f);
    input.pointerMoved({0, 0});
    EXPECT_EQ(game.poll().horizontal, 0.0f) << "moving without a press steers nothing";
}

TEST_F(DeviceInputTest, DirectionKeysHoldThePointerAndSteerLettingGoOfTheLastReleases) {
    struct Case {
        std::vector<Key> held;
        float h, v;
    };
    const float d = 0.70710677f;
    for (const Case& c : {Case{{Key::Up}, 0, 1}, Case{{Key::Left}, -1, 0}, Case{{Key::Down, Key::Right}, d, -d},
                          Case{{Key::Left, Key::Right}, 0, 0}}) { // opposite keys cancel, but still hold
        for (Key k : c.held) input.key(k, true);
        const engine::InputState s = game.poll();
        EXPECT_TRUE(s.pointerDown);
        EXPECT_NEAR(s.horizontal, c.h, 1e-5f);
        EXPECT_NEAR(s.vertical, c.v, 1e-5f);
        // Lets go of all but the last key; with a single key the loop does not run. Each case ends
        // with nothing held, so the next one begins with a fresh press.
        for (std::size_t i = 0; i + 1 < c.held.size(); ++i) input.key(c.held[i], false);
        EXPECT_TRUE(game.poll().pointerHeld) << "one key still down";
        input.key(c.held.back(), false);
        EXPECT_TRUE(game.poll().pointerUp);
    }
}

TEST_F(DeviceInputTest, SpaceWithinOneFrameIsAPressThenARelease) {
    // Both events arrive before a poll, so they are spread over the next two polls; otherwise a
    // quick tap would be lost.
    input.key(Key::Space, true);
    input.key(Key::Space, false);
    engine::InputState s = game.poll();
    EXPECT_TRUE(s.pointerDown);
    EXPECT_EQ(s.horizontal, 0.0f);
    s = game.poll();
    EXPECT_TRUE(s.pointerUp);
    for (Key other : {Key::Escape, Key::Enter, Key::M, Key::F12}) input.key(other, true);
    EXPECT_FALSE(game.poll().pointerHeld) << "keys that do not play hold nothing";
}

TEST_F(DeviceInputTest, StickCountsOnlyPastItsDeadZoneWithYUpAndControllerATaps) {
    input.stick(0.2f, 0.0f);
    EXPECT_FALSE(game.poll().pointerHeld) << "inside the dead zone";
    input.stick(0.0f, -1.0f); // SDL's up
    engine::InputState s = game.poll();
    EXPECT_TRUE(s.pointerDown);
    EXPECT_NEAR(s.vertical, 1.0f, 1e-5f);
    // The dead zone ends at 0.25, and the rest is stretched to 0..1: (0.625 - 0.25) / 0.75 = 0.5.
    input.stick(0.625f, 0.0f); // half way from the dead zone to the edge
    EXPECT_NEAR(game.poll().horizontal, 0.5f, 1e-5f);
    input.stick(0.0f, 0.0f);
    EXPECT_TRUE(game.poll().pointerUp);

    input.tapButton(true);
    EXPECT_TRUE(game.poll().pointerDown);
    input.tapButton(false);
    EXPECT_TRUE(game.poll().pointerUp);
}

TEST_F(DeviceInputTest, JoystickSteersOverKeysAndReleaseAllLetsEverythingGo) {
    input.key(Key::Up, true);
    input.pointerPressed({0, 0});
    input.pointerMoved({platform::FloatingJoystick::kReach, 0});
    engine::InputState s = game.poll();
    EXPECT_NEAR(s.horizontal, 1.0f, 1e-5f);
    EXPECT_NEAR(s.vertical, 0.0f, 1e-5f);
    input.releaseAll();
    s = game.poll();
    EXPECT_TRUE(s.pointerUp);
    EXPECT_FALSE(input.joystick().held());
    // Had Up survived the release, Down would cancel it and give 0 instead of -1.
    input.key(Key::Down, true);
    EXPECT_NEAR(game.poll().vertical, -1.0f, 1e-5f) << "keys work again after a release of all";
}

} // namespace
