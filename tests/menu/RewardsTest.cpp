// The menu's rewarded offers, the offer window's delayed decline button and the hidden reward group.
#include "MenuWorld.h"

#include "engine/components/TextLabel.h"
#include "menu/Menu.h"
#include "menu/OnRewardButtons.h"
#include "menu/rewardedWindow.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace menu_tests {
namespace {

using testing::ElementsAre;

// Starts each test in a loaded menu with 300 gold and one frame already run. Native calls made up
// to that point are thrown away, so a test's first takeCalls() lists only what the test itself
// caused.
class RewardsTest : public testing::Test {
protected:
    void SetUp() override {
        // The gold is stored before the menu is loaded, so the menu starts from 300 and a paid
        // reward can be told from the starting sum.
        game.setInt("Gold", 300);
        game.loadMenu();
        game.frame();
        game.takeCalls();
    }
    Menu& menu() { return game.component<Menu>("MenuManager"); }
    void answer(const char* message) {
        // The answer is only posted here; the frame that follows delivers it, so callers can check
        // the stored values straight afterwards.
        game.world->postNativeAnswer({message, "reward"});
        game.frame();
    }

    MenuWorld game;
};

TEST_F(RewardsTest, FreeGoldIsPaidOnlyForAWatchedVideo) {
    menu().GetFree();
    EXPECT_THAT(game.takeCalls(), ElementsAre("ADShowVideo(1)"));
    answer("callFail");
    EXPECT_EQ(game.getInt("Gold"), 300);

    // The failed request is used up, so a new one is needed before an answer can pay: 300 + 1000 =
    // 1300.
    menu().GetFree();
    answer("callMsg");
    EXPECT_EQ(game.getInt("Gold"), 1300);
    game.frame();
    EXPECT_EQ(game.component<engine::TextLabel>("t_gold").text, "1300");
    EXPECT_EQ(game.world->activeScene(), "Menu") << "the player stays in the menu";
    // No request is open any more, so a repeated answer must not raise the gold to 2300.
    answer("callMsg");
    EXPECT_EQ(game.getInt("Gold"), 1300) << "one answer, one reward";
}

TEST_F(RewardsTest, FreeGoldAnsweredAfterTheMenuHasGoneIsStillPaid) {
    menu().GetFree();
    menu().ButtonNoThx();
    game.frame();
    ASSERT_EQ(game.world->activeScene(), "tutorial");
    // The answer arrives with another scene active, so paying must not depend on the menu scene
    // still being there.
    answer("callMsg");
    EXPECT_EQ(game.getInt("Gold"), 1300);
}

TEST_F(RewardsTest, StartOffersAskForTheirVideosAndAFailureChangesNothing) {
    menu().ButtonRewardSpeed();
    menu().ButtonRewardKiller();
    EXPECT_THAT(game.takeCalls(), ElementsAre("ADShowVideo(speed_up)", "ADShowVideo(weapon_start)"));
    // Both requests have been sent when this failure arrives, and neither flag nor the game count
    // may change.
    answer("callFail");
    EXPECT_EQ(game.getInt("SpeedStart"), 0);
    EXPECT_EQ(game.getInt("WeaponStart"), 0);
    EXPECT_EQ(game.getInt("StartGameCount"), 0);
    EXPECT_EQ(game.world->activeScene(), "Menu");
}

TEST_F(RewardsTest, AWatchedStartOfferLeavesItsFlagAndStartsTheGameAsDecliningWould) {
    struct Case {
        void (Menu::*offer)();
        const char* flag;
    };
    for (const Case& c :
         {Case{&Menu::ButtonRewardSpeed, "SpeedStart"}, Case{&Menu::ButtonRewardKiller, "WeaponStart"}}) {
        SCOPED_TRACE(c.flag);
        // A new world for each offer keeps the first offer's flag and raised game count out of the
        // second.
        MenuWorld fresh;
        // Three games are stored, so starting one makes the count 4, while the stage and the scene
        // opened are both 3.
        fresh.setInt("StartGameCount", 3);
        fresh.loadMenu();
        fresh.frame();
        (fresh.component<Menu>("MenuManager").*c.offer)();
        fresh.world->postNativeAnswer({"callMsg", "reward"});
        fresh.frame();
        EXPECT_EQ(fresh.getInt(c.flag), 1);
        EXPECT_EQ(fresh.getInt("StartGameCount"), 4);
        EXPECT_EQ(fresh.getInt("CurrentStage"), 3);
        EXPECT_EQ(fresh.world->activeScene(), "3") << "the fourth game, as the decline button would start it";
    }
}

TEST_F(RewardsTest, DeclineButtonShowsOnTheThirdHalfSecondFrame) {
    auto& window = game.component<rewardedWindow>("rewardWindow2");
    engine::GameObject& decline = game.object("rewardWindow2/b_nothx");
    game.setInt("StartGameCount", 3);
    game.takeSounds();
    menu().ButtonPlay();
    EXPECT_THAT(game.takeSounds(), ElementsAre("s_click", "s_rewardWindow"));
    EXPECT_EQ(game.object("rewardWindow2").transform().localPosition(), engine::Vec3(0.0f));
    EXPECT_FALSE(decline.activeSelf());
    // The timer starts at 0.01, so two half-second frames give 1.01, still too early, and the
    // third gives 1.51, which shows the button and resets the timer to 0.
    EXPECT_FLOAT_EQ(window.timer, 0.01f);
    game.frame(0.5f);
    game.frame(0.5f);
    EXPECT_FALSE(decline.activeSelf()) << "1.01 s";
    game.frame(0.5f);
    EXPECT_TRUE(decline.activeSelf()) << "1.51 s";
    EXPECT_EQ(window.timer, 0.0f);

    window.ShowRewardWindow();
    EXPECT_FALSE(decline.activeSelf()) << "showing again hides it and restarts the delay";
    game.frame(1.0f);
    EXPECT_FALSE(decline.activeSelf());
    game.frame(0.5f);
    EXPECT_TRUE(decline.activeSelf());
}

TEST_F(RewardsTest, RewardGroupGoesOutOfViewAndStaysOnlyWithAnAdsObject) {
    // Both passes share one world and the ADS object stays in it, so the pass without it has to
    // come first.
    for (bool withAds : {false, true}) {
        SCOPED_TRACE(withAds);
        if (withAds) game.world->createObject("ADS");
        engine::GameObject* group = game.world->createObject("offers");
        group->transform().setLocalPosition(engine::Vec3(10, 20, 0));
        // A quarter turn about z points the group's up axis along -x, so a move of 9999 along it
        // takes x from 10 to -9989 and leaves y at 20.
        group->transform().setLocalEulerAngles(engine::Vec3(0, 0, 90));
        group->addComponent<OnRewardButtons>();
        game.frame();
        const engine::Vec3 p = group->transform().position();
        EXPECT_NEAR(p.x, 10 - 9999, 1e-2f) << "along its own up axis";
        EXPECT_NEAR(p.y, 20, 1e-2f);
        // A second frame shows whether the behaviour is still attached, and that one which stays
        // does not move the group again.
        game.frame();
        EXPECT_EQ(group->getComponent<OnRewardButtons>() != nullptr, withAds);
        EXPECT_NEAR(group->transform().position().x, 10 - 9999, 1e-2f) << "moved once";
    }
}

TEST_F(RewardsTest, LinkButtonsSendTheirRequests) {
    menu().MoreGame();
    menu().YinSiZhengCe();
    EXPECT_THAT(game.takeCalls(), ElementsAre("ADShowMoreExciting()", "YinSiZhengCe()"));
}

} // namespace
} // namespace menu_tests
