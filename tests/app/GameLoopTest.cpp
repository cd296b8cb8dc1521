// The whole game loop on the built-in content, through the driver and without a window: the first start,
// the menu, the tutorial, arenas 1 to 4 in turn with their results, the claim, the unlocks and the
// offers, with the stored progress checked at every step.
#include "MenuDriver.h"

#include <gmock/gmock.h>

namespace app_tests {
namespace {

using nlohmann::json;

class GameLoop : public MenuDriver {
protected:
    struct Progress {
        int gold, level, currentStage, startGameCount;
    };
    void expectProgress(const Progress& p) {
        EXPECT_EQ(stored("Gold"), p.gold);
        EXPECT_EQ(stored("Level"), p.level);
        EXPECT_EQ(stored("CurrentStage"), p.currentStage);
        EXPECT_EQ(stored("StartGameCount"), p.startGameCount);
    }
    struct Match {
        std::string skin; ///< the icon of the skin the player's fighter wears
        int goldEarn;
    };
    bool finished() { return get("GameManager", "GameManager", "gameFinished").get<bool>(); }
    /// Plays until the results are shown, the player's fighter left standing where it entered.
    Match playToResults(const std::string& arena) {
        EXPECT_EQ(ok({{"cmd", "scene"}})["scene"], arena);
        frames(2);
        const json player = get("GameManager", "GameManager", "PlayerCharacter");
        const std::string skin = get(player.get<std::string>(), "Controll", "Icon");
        for (int i = 0; i < 12 && !finished(); ++i) run(5);
        // A player who outlasts a minute standing still falls: the match ends as on any death.
        if (!finished()) run(2); // a death just before the last look ends the match 1.5 s later
        if (!finished()) {
            const json now = get("GameManager", "GameManager", "PlayerCharacter");
            ok({{"cmd", "call"},
                {"object", now.get<std::string>()},
                {"component", "Controll"},
                {"op", "YouGotKilled"}});
            run(3);
        }
        EXPECT_TRUE(finished()) << "the match did not end";
        EXPECT_NE(object("GameFinished")["position"][1], 9999) << "the results are in view";
        return {skin, get("GameManager", "GameManager", "goldEarn")};
    }
    /// Declines the results once the no-thanks button has come up; the scene afterwards.
    std::string declineResults() {
        for (int i = 0; i < 20 && !click("b_nothx"); ++i) run(0.5);
        return ok({{"cmd", "frames"}, {"n", 1}})["scene"];
    }
};

TEST_F(GameLoop, ANewPlayerPlaysFiveGamesInARowWithTheButtonsInView) {
    // The tutorial, then arenas 1 to 4: each time back in the menu, Play (and from the fourth game the
    // offer window's decline) is where a person sees it, whichever stage the panel opens on.
    for (const std::string arena : {"tutorial", "1", "2", "3", "4"}) {
        SCOPED_TRACE(arena);
        ASSERT_TRUE(inView(kPlay)) << "on " << stage();
        std::string scene;
        if (stored("StartGameCount") < 3) {
            scene = clickToScene(kPlay);
        } else {
            ASSERT_TRUE(click(kPlay));
            run(1.6);
            ASSERT_TRUE(inView("Canvas/rewardWindow2/b_nothx"));
            scene = clickToScene("Canvas/rewardWindow2/b_nothx");
        }
        ASSERT_EQ(scene, arena);
        if (arena == "tutorial") {
            ok({{"cmd", "set"},
                {"object", "GameManager"},
                {"component", "GameManager"},
                {"field", "tutorStage"},
                {"value", 5}});
            ASSERT_EQ(ok({{"cmd", "run"}, {"seconds", 4}, {"until_scene", "MainMenu"}})["scene"], "MainMenu");
        } else {
            playToResults(arena);
            for (int i = 0; i < 20 && !inView("b_nothx"); ++i) run(0.5);
            ASSERT_EQ(declineResults(), "MainMenu");
        }
        frames(2);
    }
    EXPECT_EQ(stored("StartGameCount"), 5);
    EXPECT_EQ(stored("Level"), 5);
    EXPECT_TRUE(inView(kPlay)) << "stage " << stored("CurrentStage") << " shows " << stage();
}

TEST_F(GameLoop, FromTheFirstStartThroughTheTutorialAndFourArenas) {
    // First start: the first-start values, then the menu.
    expectProgress({300, 1, 1, 0});
    for (auto [key, value] : std::vector<std::pair<std::string, int>>{
             {"Skin0", 1}, {"Hat0", 1}, {"Hat3", 0}, {"FirstStart", 1}, {"CurSkin", 0}, {"CurHat", 0}})
        EXPECT_EQ(stored(key), value) << key;
    EXPECT_EQ(stage(), "STAGE 1");

    // Too little gold for a skin.
    ASSERT_TRUE(click("Canvas/mainScreen/b_skins"));
    ASSERT_TRUE(click("Canvas/skinScreen/unlockSkinPlace/b_unlockSkin"));
    EXPECT_THAT(takeCalls(), testing::Contains("ADShowTost(金钱不足！)"));
    ASSERT_TRUE(click("Canvas/skinScreen/b_back"));
    expectProgress({300, 1, 1, 0});

    // The tutorial: touch, take the knife, beat the opponent, back to the menu. Taking the knife and the
    // kill are given to the tutorial directly; the touch and the rest run as played.
    ASSERT_EQ(clickToScene(kPlay), "tutorial");
    expectProgress({300, 1, 0, 1});
    frames(2);
    ok({{"cmd", "pointer"}, {"down", true}});
    frames(2);
    ok({{"cmd", "pointer"}, {"down", false}});
    run(2);
    EXPECT_EQ(get("GameManager", "GameManager", "tutorStage"), -1);
    ok({{"cmd", "set"},
        {"object", "GameManager"},
        {"component", "GameManager"},
        {"field", "tutorStage"},
        {"value", 2}});
    frames(1);
    ok({{"cmd", "call"}, {"object", "Enemy"}, {"component", "Controll"}, {"op", "YouGotKilled"}});
    EXPECT_EQ(ok({{"cmd", "run"}, {"seconds", 4}, {"until_scene", "MainMenu"}})["scene"], "MainMenu");
    frames(2);
    expectProgress({300, 1, 0, 1});
    EXPECT_EQ(stage(), "STAGE 1") << "a stored stage of 0 shows stage 1";

    // Arena 1, declined results.
    ASSERT_EQ(clickToScene(kPlay), "1");
    expectProgress({300, 1, 1, 2});
    const Match first = playToResults("1");
    EXPECT_EQ(first.skin, "icons/skin0");
    int gold = 300 + first.goldEarn;
    expectProgress({gold, 2, 1, 2});
    EXPECT_EQ(declineResults(), "MainMenu");
    frames(2);

    // Arena 2, results claimed three times by video.
    ASSERT_EQ(clickToScene(kPlay), "2");
    const int earned = playToResults("2").goldEarn;
    gold += earned;
    expectProgress({gold, 3, 2, 3});
    takeCalls();
    ASSERT_TRUE(click("b_claim3"));
    EXPECT_THAT(takeCalls(), testing::ElementsAre("TestADShowVideo(claim_x3)"));
    answer("callFail");
    EXPECT_EQ(stored("Gold"), gold) << "a failed video leaves the results";
    ASSERT_TRUE(click("b_claim3"));
    ok({{"cmd", "native"}, {"message", "callMsg"}, {"text", "reward"}});
    EXPECT_EQ(ok({{"cmd", "frames"}, {"n", 1}})["scene"], "MainMenu");
    gold += 2 * earned;
    EXPECT_EQ(stored("NotReward"), 3);
    frames(2);
    expectProgress({gold, 3, 2, 3});
    EXPECT_EQ(stage(), "LOCKED") << "stage 2 opens only after the first block of nine";

    // Free gold (a failed video first), then a random skin and a random hat.
    ASSERT_TRUE(click("Canvas/mainScreen/b_freeGold"));
    answer("callFail");
    EXPECT_EQ(stored("Gold"), gold);
    for (int videos = 0; videos < 2; ++videos) {
        ASSERT_TRUE(click("Canvas/mainScreen/b_freeGold"));
        answer("callMsg");
        gold += 1000;
        EXPECT_EQ(stored("Gold"), gold);
    }
    ASSERT_TRUE(click("Canvas/mainScreen/b_skins"));
    ASSERT_TRUE(click("Canvas/skinScreen/unlockSkinPlace/b_unlockSkin"));
    gold -= 600;
    const int skin = stored("CurSkin");
    ASSERT_GT(skin, 0);
    EXPECT_EQ(stored("Skin" + std::to_string(skin)), 1);
    ASSERT_TRUE(click("Canvas/skinScreen/b_back"));
    ASSERT_TRUE(click("Canvas/mainScreen/b_hats"));
    ASSERT_TRUE(click("Canvas/hatScreen/unlockHatPlace/b_unlockHat"));
    gold -= 1200;
    const int hat = stored("CurHat");
    ASSERT_GT(hat, 0);
    EXPECT_EQ(stored("Hat" + std::to_string(hat)), 1);
    ASSERT_TRUE(click("Canvas/hatScreen/b_back"));
    EXPECT_EQ(stored("Gold"), gold);
    int owned = 0;
    for (int i = 0; i < 12; ++i) owned += stored("Skin" + std::to_string(i));
    EXPECT_EQ(owned, 2);
    EXPECT_EQ(preview(), std::make_pair("icons/skin" + std::to_string(skin), "icons/hat" + std::to_string(hat)));

    // Arena 3 through the offer window with a speed start (a failed video first).
    ASSERT_TRUE(click(kPlay));
    ASSERT_TRUE(click("Canvas/rewardWindow2/b_speedStart"));
    answer("callFail");
    EXPECT_EQ(stored("SpeedStart"), 0);
    EXPECT_EQ(stored("StartGameCount"), 3);
    ASSERT_TRUE(click("Canvas/rewardWindow2/b_speedStart"));
    ok({{"cmd", "native"}, {"message", "callMsg"}, {"text", "reward"}});
    EXPECT_EQ(ok({{"cmd", "frames"}, {"n", 1}})["scene"], "3");
    EXPECT_EQ(stored("SpeedStart"), 1);
    const Match third = playToResults("3");
    EXPECT_EQ(stored("SpeedStart"), 0) << "spent by the player's fighter";
    EXPECT_EQ(third.skin, "icons/skin" + std::to_string(skin)) << "the player wears the unlocked skin";
    gold += third.goldEarn;
    expectProgress({gold, 4, 3, 4});
    EXPECT_EQ(declineResults(), "MainMenu");
    frames(2);

    // Arena 4 with a weapon start.
    ASSERT_TRUE(click(kPlay));
    ASSERT_TRUE(click("Canvas/rewardWindow2/b_weaponStart"));
    ok({{"cmd", "native"}, {"message", "callMsg"}, {"text", "reward"}});
    EXPECT_EQ(ok({{"cmd", "frames"}, {"n", 1}})["scene"], "4");
    EXPECT_EQ(stored("WeaponStart"), 1);
    gold += playToResults("4").goldEarn;
    EXPECT_NE(stored("WeaponStart"), 1) << "taken up by the match";
    expectProgress({gold, 5, 4, 5});
    EXPECT_EQ(declineResults(), "MainMenu");
    frames(2);
    EXPECT_EQ(stage(), "LOCKED") << "the stored stage 4 is shown, still locked at level 5";

    // The sixth start declines the window and goes to a random arena.
    ASSERT_TRUE(click(kPlay));
    run(1.5);
    const std::string sixth = clickToScene("Canvas/rewardWindow2/b_nothx");
    EXPECT_THAT(sixth, testing::MatchesRegex("[1-4]"));
    expectProgress({gold, 5, std::stoi(sixth), 6});
    for (auto [key, value] : std::vector<std::pair<std::string, int>>{
             {"Skin" + std::to_string(skin), 1}, {"Hat" + std::to_string(hat), 1}, {"CurSkin", skin}, {"CurHat", hat}})
        EXPECT_EQ(stored(key), value) << key;
}

} // namespace
} // namespace app_tests
