// The main menu on the built-in content, driven where a person would click: Play and the order of
// scenes, stage locks and arrows, the nickname field, the wardrobe, the random unlocks and the offers.
#include "MenuDriver.h"

#include <gmock/gmock.h>

namespace app_tests {
namespace {

using nlohmann::json;

using MenuFlow = MenuDriver;

// Follows the start counter through five starts: the first opens the tutorial, the second and
// third go straight to arenas 1 and 2, the fourth and fifth pass through the offer window to
// arenas 3 and 4. Each start builds on what the one before it stored, so the order of the steps
// matters.
TEST_F(MenuFlow, FirstPlayRunsTheTutorialThenTheArenasInTurn) {
    EXPECT_EQ(stage(), "STAGE 1");
    EXPECT_EQ(object(kPlay)["local_position"], json::parse("[0, 0, 0]"));
    EXPECT_EQ(clickToScene(kPlay), "tutorial");
    // Taking the sounds empties the list, so this covers everything since SetUp: one click on Play
    // gives two click sounds.
    EXPECT_THAT(sounds(), testing::ElementsAre("s_click", "s_click"));
    EXPECT_EQ(stored("StartGameCount"), 1);
    EXPECT_EQ(stored("CurrentStage"), 0);

    // Back from the tutorial the stored stage is 0: the panel shows stage 1 and the arrows step from it.
    backToMenu();
    EXPECT_EQ(stage(), "STAGE 1");
    EXPECT_EQ(get("MenuManager", "Menu", "currentStage"), 1);
    // Loading the menu does not write the panel's 1 back to the store.
    EXPECT_EQ(stored("CurrentStage"), 0);
    EXPECT_EQ(clickToScene(kPlay), "1");
    backToMenu();
    EXPECT_EQ(clickToScene(kPlay), "2");
    EXPECT_EQ(stored("CurrentStage"), 2);

    // The fourth game opens the offer window; its decline button comes after a delay and starts arena 3.
    backToMenu();
    EXPECT_TRUE(click(kPlay));
    EXPECT_THAT(sounds(), testing::ElementsAre("s_click", "s_rewardWindow"));
    EXPECT_EQ(object("Canvas/rewardWindow2")["local_position"], json::parse("[0, 0, 0]"));
    EXPECT_FALSE(click("Canvas/rewardWindow2/b_nothx")) << "not yet shown";
    // Opening the window counts no start. The count rises when the match is really started, as the
    // 5 after two declines shows.
    EXPECT_EQ(stored("StartGameCount"), 3);
    ok({{"cmd", "run"}, {"seconds", 1.5}});
    EXPECT_EQ(clickToScene("Canvas/rewardWindow2/b_nothx"), "3");
    backToMenu();
    ASSERT_TRUE(click(kPlay));
    ok({{"cmd", "run"}, {"seconds", 1.5}});
    EXPECT_EQ(clickToScene("Canvas/rewardWindow2/b_nothx"), "4") << "the fifth start";
    EXPECT_EQ(stored("StartGameCount"), 5);
    EXPECT_EQ(stored("CurrentStage"), 4);
}

// Sets the counter to 3 directly, so the next Play is the fourth start and opens the window
// without three games before it. Half-second frames then step past the moment: the button is
// hidden after two of them and shown after the third.
TEST_F(MenuFlow, DeclineButtonAppearsAboutOneAndAHalfSecondsAfterTheWindowOpens) {
    store("StartGameCount", 3);
    backToMenu();
    ASSERT_TRUE(click(kPlay));
    frames(2, 0.5);
    EXPECT_FALSE(object("Canvas/rewardWindow2/b_nothx")["active"]) << "1.01 s";
    frames(1, 0.5);
    EXPECT_TRUE(object("Canvas/rewardWindow2/b_nothx")["active"]) << "1.51 s";
    EXPECT_EQ(clickToScene("Canvas/rewardWindow2/b_nothx"), "3");
    EXPECT_EQ(stored("StartGameCount"), 4);
}

TEST_F(MenuFlow, StagesOpenByLevelAndTheArrowsWrap) {
    struct Case {
        int level;
        std::vector<std::string> shown; // stages 2, 3, 4, 5, 1 as the right arrow reaches them
    };
    // The levels lie on both sides of each opening: stage 2 is shut at 9 and open at 11, stage 3
    // shut at 11 and open at 21, stages 4 and 5 shut at 21 and open at 41. The arrows still step
    // onto a locked stage, which then reads LOCKED.
    const std::vector<Case> cases = {
        {9, {"LOCKED", "LOCKED", "LOCKED", "LOCKED", "STAGE 1"}},
        {11, {"STAGE 2", "LOCKED", "LOCKED", "LOCKED", "STAGE 1"}},
        {21, {"STAGE 2", "STAGE 3", "LOCKED", "LOCKED", "STAGE 1"}},
        {41, {"STAGE 2", "STAGE 3", "STAGE 4", "STAGE 5", "STAGE 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        store("Level", c.level);
        // The reload puts the panel back on stage 1, where the expected lists begin; five steps to
        // the right end there again.
        backToMenu();
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            ASSERT_TRUE(click("Canvas/mainScreen/b_right"));
            EXPECT_EQ(stage(), c.shown[i]) << "stage " << (i + 2) % 5;
            // The lock picture and the label must agree at each step.
            EXPECT_EQ(stageLocked(), c.shown[i] == "LOCKED");
        }
        ASSERT_TRUE(click("Canvas/mainScreen/b_left"));
        // This holds for level 9 too, where stage 5 is locked: wrapping does not skip locked
        // stages.
        EXPECT_EQ(get("MenuManager", "Menu", "currentStage"), 5) << "left of stage 1 is the last stage";
        EXPECT_EQ(get("StagePanel/level_bg", "SpriteRenderer", "sprite"), "stages/stage5");
    }
}

// The empty text and nine spaces are refused, while ten spaces are kept as a name. The 17 letters
// of the last case are cut to 12.
TEST_F(MenuFlow, NicknameFieldRefusesBlanksAndKeepsOthers) {
    const std::string first = storedText("Nickname");
    EXPECT_THAT(first, testing::MatchesRegex("Player[0-9]{4}"));
    EXPECT_EQ(object("Canvas/mainScreen/InputField")["text"], first);
    struct Case {
        std::string typed;
        std::string stored;
    };
    const std::vector<Case> cases = {{std::string(9, ' '), first},
                                     {"", first},
                                     {std::string(10, ' '), std::string(10, ' ')},
                                     {"Marta", "Marta"},
                                     {"AVeryLongNickname", "AVeryLongNic"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.typed + "\"");
        ok({{"cmd", "type"}, {"object", "Canvas/mainScreen/InputField"}, {"text", c.typed}});
        EXPECT_EQ(storedText("Nickname"), c.stored);
        // A refused text also leaves the field, which goes back to the stored name.
        EXPECT_EQ(object("Canvas/mainScreen/InputField")["text"], c.stored);
        // Puts the first name back, so no case inherits what the one before it stored.
        ok({{"cmd", "type"}, {"object", "Canvas/mainScreen/InputField"}, {"text", first}});
    }
}

// Checks the skin grid cell by cell, and the hat grid by its locks and one icon. Cell 0 is the one
// item owned from the start, so it alone can be clicked and has two children instead of three.
TEST_F(MenuFlow, AFreshInstallsGridsOpenOnlyTheFirstCell) {
    ASSERT_TRUE(click("Canvas/mainScreen/b_skins"));
    EXPECT_EQ(object("Canvas/skinScreen")["local_position"], json::parse("[-300, 180, 0]"));
    EXPECT_FALSE(object("Canvas/Logo")["active"]);
    // Places are measured from cell 0, so the checks hold wherever the grid stands on the canvas.
    const json cell0 = object(std::string(MenuDriver::kSkins) + "0");
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const json cell = object(MenuDriver::kSkins + std::to_string(i));
        EXPECT_EQ(cell["interactable"], i == 0);
        EXPECT_EQ(cell["children"].size(), i == 0 ? 2u : 3u) << "an owned cell's lock is gone";
        const double dx = cell["position"][0].get<double>() - cell0["position"][0].get<double>();
        const double dy = cell["position"][1].get<double>() - cell0["position"][1].get<double>();
        // Cell 6 is in column 6 % 4 = 2 and row 6 / 4 = 1, so it lies 200 to the right of cell 0
        // and 100 below it.
        EXPECT_NEAR(dx, 100.0 * (i % 4), 1e-3) << "rows of 4";
        EXPECT_NEAR(dy, -100.0 * (i / 4), 1e-3);
        EXPECT_EQ(get(MenuDriver::kSkins + std::to_string(i) + "/skin_ico", "Image", "sprite"),
                  "icons/skin" + std::to_string(i));
    }
    EXPECT_FALSE(click(std::string(MenuDriver::kSkins) + "1")) << "a locked cell cannot be clicked";
    EXPECT_TRUE(click(std::string(MenuDriver::kSkins) + "0"));

    ASSERT_TRUE(click("Canvas/skinScreen/b_back"));
    ASSERT_TRUE(click("Canvas/mainScreen/b_hats"));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(object(MenuDriver::kHats + std::to_string(i))["interactable"], i == 0) << i;
    EXPECT_EQ(get(std::string(MenuDriver::kHats) + "3/skin_ico", "Image", "sprite"), "icons/hat3");
    ASSERT_TRUE(click("Canvas/hatScreen/b_back"));
    EXPECT_EQ(object("Canvas/mainScreen")["local_position"], json::parse("[0, 0, 0]"));
    // The stage picture does not hang under the Canvas, so its return is checked on its own.
    EXPECT_EQ(object("StagePanel/level_bg")["local_position"], json::parse("[0, 180, 5]"));
    EXPECT_FALSE(object("Canvas/Logo")["active"]) << "the logo stays hidden until the menu loads again";
    EXPECT_EQ(preview(), std::make_pair(std::string("icons/skin0"), std::string("icons/hat0")));
}

// Both prices show in the gold: a hat takes 1800 down to 600, and a skin takes the remaining 600
// to 0. The items are drawn at random, so their numbers are read back from the store and not
// written into the test.
TEST_F(MenuFlow, RandomUnlocksSellALockedItemThePlayerThenWears) {
    // Too little gold: the notice, and nothing else.
    ASSERT_TRUE(click("Canvas/mainScreen/b_skins"));
    // Emptied so that the list below holds the calls of the purchase click alone.
    takeCalls();
    ASSERT_TRUE(click("Canvas/skinScreen/unlockSkinPlace/b_unlockSkin"));
    EXPECT_THAT(takeCalls(),
                testing::ElementsAre("ADShowNative(105)", "TestADInterstitial()", "ADShowTost(金钱不足！)"));
    EXPECT_EQ(stored("Gold"), 300);

    // A hat first, then a skin: the preview is rebuilt wearing the stored hat.
    store("Gold", 1800);
    ASSERT_TRUE(click("Canvas/skinScreen/b_back"));
    ASSERT_TRUE(click("Canvas/mainScreen/b_hats"));
    ASSERT_TRUE(click("Canvas/hatScreen/unlockHatPlace/b_unlockHat"));
    EXPECT_EQ(stored("Gold"), 600);
    const int hat = stored("CurHat");
    // Item 0 is owned already, so a draw has to give a higher number.
    ASSERT_GT(hat, 0);
    EXPECT_EQ(stored("Hat" + std::to_string(hat)), 1);
    // The cell opens at once, without a reload of the menu.
    EXPECT_TRUE(object(MenuDriver::kHats + std::to_string(hat))["interactable"]);
    frames(1);
    EXPECT_EQ(preview(), std::make_pair(std::string("icons/skin0"), "icons/hat" + std::to_string(hat)));

    ASSERT_TRUE(click("Canvas/hatScreen/b_back"));
    ASSERT_TRUE(click("Canvas/mainScreen/b_skins"));
    ASSERT_TRUE(click("Canvas/skinScreen/unlockSkinPlace/b_unlockSkin"));
    EXPECT_EQ(stored("Gold"), 0);
    EXPECT_EQ(object("Canvas/goldPanel/t_gold")["text"], "0");
    const int skin = stored("CurSkin");
    ASSERT_GT(skin, 0);
    EXPECT_EQ(stored("Skin" + std::to_string(skin)), 1);
    frames(1);
    EXPECT_EQ(preview(), std::make_pair("icons/skin" + std::to_string(skin), "icons/hat" + std::to_string(hat)));

    // The choice outlives the menu.
    backToMenu();
    EXPECT_EQ(preview(), std::make_pair("icons/skin" + std::to_string(skin), "icons/hat" + std::to_string(hat)));
    EXPECT_TRUE(object(MenuDriver::kSkins + std::to_string(skin))["interactable"]);
}

TEST_F(MenuFlow, TheWornSkinAndHatAreMarkedInTheirGrids) {
    // The cells whose mark shows, in each grid.
    const auto marked = [this](const std::string& screen, int cells) {
        // The list holds every marked cell, so matching a single index also proves that no other
        // cell is marked. A missing "Image" entry reads as null, which does not equal true, and is
        // left out.
        std::vector<int> found;
        for (int i = 0; i < cells; ++i)
            if (object(screen + std::to_string(i) + "/fitted")["enabled"]["Image"] == true) found.push_back(i);
        return found;
    };
    EXPECT_THAT(marked(MenuDriver::kSkins, 12), testing::ElementsAre(0));
    EXPECT_THAT(marked(MenuDriver::kHats, 8), testing::ElementsAre(0));

    // A won skin is worn at once: the mark moves to it, and back to a cell chosen by hand.
    store("Gold", 600);
    ASSERT_TRUE(click("Canvas/mainScreen/b_skins"));
    ASSERT_TRUE(click("Canvas/skinScreen/unlockSkinPlace/b_unlockSkin"));
    const int skin = stored("CurSkin");
    ASSERT_GT(skin, 0);
    EXPECT_THAT(marked(MenuDriver::kSkins, 12), testing::ElementsAre(skin));
    ASSERT_TRUE(click(std::string(MenuDriver::kSkins) + "0"));
    EXPECT_THAT(marked(MenuDriver::kSkins, 12), testing::ElementsAre(0));
    // Puts the won skin on again by hand, which makes it the choice the reloaded menu has to mark.
    ASSERT_TRUE(click(MenuDriver::kSkins + std::to_string(skin)));
    EXPECT_THAT(marked(MenuDriver::kHats, 8), testing::ElementsAre(0)) << "the hat grid keeps its own mark";

    // The choice is marked again when the menu comes back.
    backToMenu();
    EXPECT_THAT(marked(MenuDriver::kSkins, 12), testing::ElementsAre(skin));
}

// With skins 0 to 10 owned, 11 is the one left to draw, so the random unlock has a known result.
// The price of 600 leaves 50 of the 650 gold.
TEST_F(MenuFlow, TheLastLockedSkinTakesTheUnlockButtonAway) {
    for (int i = 0; i < 11; ++i) store("Skin" + std::to_string(i), 1);
    store("Gold", 650);
    backToMenu();
    ASSERT_TRUE(click("Canvas/mainScreen/b_skins"));
    // Taken away means moved to y = 9999, so the position is what tells; this check shows the
    // button was in place before the purchase.
    EXPECT_NE(object("Canvas/skinScreen/unlockSkinPlace/b_unlockSkin")["position"], json::parse("[0, 9999, 0]"));
    ASSERT_TRUE(click("Canvas/skinScreen/unlockSkinPlace/b_unlockSkin"));
    EXPECT_EQ(stored("Skin11"), 1);
    EXPECT_EQ(stored("CurSkin"), 11);
    EXPECT_EQ(stored("Gold"), 50);
    EXPECT_EQ(object("Canvas/skinScreen/unlockSkinPlace/b_unlockSkin")["position"], json::parse("[0, 9999, 0]"));
    backToMenu();
    ASSERT_TRUE(click("Canvas/mainScreen/b_skins"));
    EXPECT_EQ(object("Canvas/skinScreen/unlockSkinPlace/b_unlockSkin")["position"], json::parse("[0, 9999, 0]"))
        << "everything owned: the button leaves as the screen opens";
}

// Each offer first gets a failed video and then a watched one, which shows that a failure changes
// nothing and leaves the offer open. A watched free-gold video adds 1000: 300 becomes 1300.
TEST_F(MenuFlow, EachOfferPaysOnlyForAWatchedVideo) {
    ASSERT_TRUE(click("Canvas/mainScreen/b_freeGold"));
    EXPECT_THAT(takeCalls(), testing::ElementsAre("ADShowVideo(1)"));
    answer("callFail");
    EXPECT_EQ(stored("Gold"), 300);
    ASSERT_TRUE(click("Canvas/mainScreen/b_freeGold"));
    answer("callMsg");
    EXPECT_EQ(stored("Gold"), 1300);
    EXPECT_EQ(object("Canvas/goldPanel/t_gold")["text"], "1300");

    struct Case {
        const char* button;
        const char* video;
        const char* flag;
    };
    for (const Case& c :
         {Case{"b_speedStart", "speed_up", "SpeedStart"}, Case{"b_weaponStart", "weapon_start", "WeaponStart"}}) {
        SCOPED_TRACE(c.flag);
        // Five starts behind the player make Play open the offer window; taking the offer then
        // counts the sixth.
        store("StartGameCount", 5);
        backToMenu();
        ASSERT_TRUE(click(kPlay));
        // The offer buttons can be clicked at once, unlike the decline button with its delay.
        ASSERT_TRUE(click(std::string("Canvas/rewardWindow2/") + c.button));
        EXPECT_THAT(takeCalls(), testing::ElementsAre(std::string("ADShowVideo(") + c.video + ")"));
        answer("callFail");
        EXPECT_EQ(stored(c.flag), 0);
        EXPECT_EQ(ok({{"cmd", "scene"}})["scene"], "MainMenu") << "the window stays";
        ASSERT_TRUE(click(std::string("Canvas/rewardWindow2/") + c.button));
        // Sent by hand and not through answer(), which would run the frame itself and drop the
        // scene that the next check reads from it.
        ok({{"cmd", "native"}, {"message", "callMsg"}, {"text", "reward"}});
        // The whole name must match, so any arena will do but "MainMenu" and "tutorial" fail.
        EXPECT_THAT(ok({{"cmd", "frames"}, {"n", 1}})["scene"].get<std::string>(), testing::MatchesRegex("[1-4]"));
        EXPECT_EQ(stored(c.flag), 1);
        EXPECT_EQ(stored("StartGameCount"), 6);
        // Clears the flag, so this case leaves nothing behind for the next.
        store(c.flag, 0);
    }
}

TEST_F(MenuFlow, ChannelButtonsFollowTheChannelAnswer) {
    // Built by hand because answer() would send the text "cancelled" with this message.
    ok({{"cmd", "native"}, {"message", "callChannel"}, {"text", ""}});
    frames(1);
    EXPECT_FALSE(object("Canvas/mainScreen/links/b_moreGames")["active"]);
    EXPECT_FALSE(object("Canvas/mainScreen/links/b_privacy")["active"]);
    EXPECT_EQ(object("Canvas/mainScreen/links/t_mail")["text"], "客服邮箱:");
    EXPECT_FALSE(object("Canvas/mainScreen/adIcon")["active"]) << "no report with the ad icon before it started";
}

} // namespace
} // namespace app_tests
