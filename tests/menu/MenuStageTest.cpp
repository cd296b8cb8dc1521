// The stage panel and its lock, the Play path that picks the next scene, and the nickname field.
#include "MenuWorld.h"

#include "engine/components/InputField.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/components/TextLabel.h"
#include "engine/reflect/TypeRegistry.h"
#include "menu/Menu.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace menu_tests {
namespace {

/// Stands in for whatever the scene puts on "ADS": counts the banner messages it gets.
class BannerProbe : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "BannerProbe";
    // The text "HideBanner" is the name a message uses to find the method, so it must match what
    // the menu sends.
    static void describe(engine::ClassBuilder<BannerProbe>& b) { b.op("HideBanner", &BannerProbe::HideBanner); }
    int hidden = 0;
    void HideBanner() { ++hidden; }
};

using testing::ElementsAre;

// Each test builds its own world, through start() or by hand, and reads the menu's state from the
// scene objects and the settings store. Assertions therefore check what the player sees as well as
// Menu's fields.
class MenuStageTest : public testing::Test {
protected:
    /// A fresh menu on a store holding these values, after its first frame.
    void start(int level, int storedStage) {
        // A new world replaces the last one, so a test can call this once per case with no state
        // carried over. References taken from the earlier world dangle afterwards. The values are
        // stored before loadMenu() because the scene's creation steps run inside it, and the
        // closing frame runs the first-frame steps.
        game = std::make_unique<MenuWorld>();
        game->setInt("Level", level);
        game->setInt("CurrentStage", storedStage);
        game->setInt("Gold", 300);
        game->world->settings().setText("Nickname", "Player1234");
        game->loadMenu();
        game->frame();
    }
    // Looked up afresh on each call, since a scene load replaces the Menu object and a kept
    // reference would dangle.
    Menu& menu() { return game->component<Menu>("MenuManager"); }
    std::string label(const std::string& name) { return game->component<engine::TextLabel>(name).text; }
    bool lockShown() { return game->component<engine::SpriteRenderer>("level_lock").enabled(); }
    std::string picture() { return game->component<engine::SpriteRenderer>("level_bg").sprite; }

    // Null until start() or the test itself creates it; the helpers above dereference it without a
    // check.
    std::unique_ptr<MenuWorld> game;
};

TEST_F(MenuStageTest, StartUpFillsTheFieldTheGoldAndThePanel) {
    start(1, 1);
    EXPECT_EQ(game->component<engine::InputField>("InputField").text, "Player1234");
    EXPECT_EQ(label("t_gold"), "300");
    EXPECT_EQ(label("t_stage"), "STAGE 1");
    EXPECT_EQ(label("t_description"), "one");
    EXPECT_EQ(picture(), "stage1");
    EXPECT_FALSE(lockShown());
    EXPECT_EQ(game->object("b_Play").transform().localPosition(), engine::Vec3(0.0f));
    // Start-up itself plays one click, which is why a test counting later clicks must empty the
    // record first.
    EXPECT_THAT(game->takeSounds(), ElementsAre("s_click"));

    game->setInt("Gold", 1234);
    game->frame();
    EXPECT_EQ(label("t_gold"), "1234") << "the label follows the store every frame";
}

TEST_F(MenuStageTest, StartUpSendsHideBannerToTheAdsObjectOnce) {
    engine::TypeRegistry::global().ensure<BannerProbe>();
    game = std::make_unique<MenuWorld>();
    game->loadMenu();
    // start() is not used here because it already runs the first frame. The probe has to be in
    // place after the load and before that frame to receive the message.
    auto* ads = game->world->createObject("ADS")->addComponent<BannerProbe>();
    game->frame();
    EXPECT_EQ(ads->hidden, 1);
    game->frame();
    EXPECT_EQ(ads->hidden, 1) << "once, on the first frame";
}

TEST_F(MenuStageTest, StoredStageIsClampedFromAboveAndAZeroShowsStageOne) {
    struct Case {
        int stored;
        int shown;
        int storedAfter;
    };
    // A stored 7 is cut to 5 and written back. 0 and -3 are shown as stage 1 but stay in the store
    // unchanged; 0 is also what the first Play stores for the tutorial.
    for (const Case& c : {Case{7, 5, 5}, Case{5, 5, 5}, Case{0, 1, 0}, Case{-3, 1, -3}}) {
        SCOPED_TRACE(c.stored);
        // Level 99 belongs to group 10, so all five stages are open and the label reads "STAGE n",
        // not "LOCKED".
        start(99, c.stored);
        EXPECT_EQ(menu().currentStage, c.shown);
        EXPECT_EQ(label("t_stage"), "STAGE " + std::to_string(c.shown));
        EXPECT_EQ(picture(), "stage" + std::to_string(c.shown));
        EXPECT_EQ(game->getInt("CurrentStage"), c.storedAfter);
    }
}

TEST_F(MenuStageTest, StagesOpenByTheLevelCounter) {
    struct Case {
        int level;
        int lastOpen;
    };
    // The last open stage is level / 10 + 1 in whole numbers: 9 gives 1, 10 and 19 give 2, 21
    // gives 3 and 41 gives 5. The cases sit on both sides of a boundary.
    for (const Case& c : {Case{1, 1}, Case{9, 1}, Case{10, 2}, Case{11, 2}, Case{19, 2}, Case{21, 3}, Case{41, 5}}) {
        SCOPED_TRACE(c.level);
        start(c.level, 1);
        for (int stage = 1; stage <= 5; ++stage) {
            // Play is moved to an arbitrary spot before every stage. Otherwise it would still be
            // at the origin from the open stage before, and a locked stage that wrongly moved it
            // there would go unnoticed.
            game->object("b_Play").transform().setLocalPosition(engine::Vec3(5.0f, 6.0f, 7.0f));
            menu().ShowLevelMenu(stage);
            const bool open = stage <= c.lastOpen;
            EXPECT_EQ(lockShown(), !open) << stage;
            EXPECT_EQ(label("t_stage"), open ? "STAGE " + std::to_string(stage) : "LOCKED") << stage;
            // Stages count from 1 and LevelHeader from 0, so stage 1 reads entry 0.
            EXPECT_EQ(label("t_description"),
                      open ? menu().LevelHeader[static_cast<std::size_t>(stage - 1)] : "PLAY MORE GAMES TO UNLOCK");
            EXPECT_EQ(game->object("b_Play").transform().localPosition(),
                      open ? engine::Vec3(0.0f) : engine::Vec3(5.0f, 6.0f, 7.0f))
                << "a locked stage leaves Play where it was";
            EXPECT_EQ(picture(), "stage" + std::to_string(stage)) << "the picture shows locked or not";
        }
    }
}

TEST_F(MenuStageTest, ALockedStageSaysHowManyMoreGamesOpenIt) {
    struct Case {
        int level;
        int stage;
        std::string shown;
    };
    // Nine matches a group, "Level" skipping the multiples of ten: 9 -> 11 is one game.
    const std::vector<Case> cases = {{1, 2, "OPENS AFTER 9 MORE GAMES"},
                                     {8, 2, "OPENS AFTER 2 MORE GAMES"},
                                     {9, 2, "OPENS AFTER 1 MORE GAME"},
                                     {9, 3, "OPENS AFTER 10 MORE GAMES"},
                                     {11, 2, ""},
                                     {15, 3, "OPENS AFTER 5 MORE GAMES"},
                                     {0, 2, "OPENS AFTER 10 MORE GAMES"},
                                     {1, 1, ""}};
    // Level 9 and stage 3 show the count: 9 to 11 is one game, 11 to 19 eight more, and 19 to 21
    // the last, ten in all. Level 0 needs nine games to reach 9 and one more to reach 11, again
    // ten.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.stage));
        // Storing the stage as the current one makes start-up open the panel on it, so no arrow
        // steps are needed.
        start(c.level, c.stage);
        EXPECT_EQ(label("t_unlockGames"), c.shown);
        // An open stage has an empty games label and shows its own description, so the locked text
        // is checked only for the others.
        if (!c.shown.empty()) { EXPECT_EQ(label("t_description"), "PLAY MORE GAMES TO UNLOCK"); }
    }
}

TEST_F(MenuStageTest, ArrowsWrapAtBothEnds) {
    start(1, 1);
    // Each step starts from the stage the previous one left. Leaving the range jumps to the
    // opposite end and does not count on past it: from 1, a step of -2 gives -1 and lands on 5,
    // where modular wrapping would give 4.
    const std::vector<std::pair<int, int>> steps = {{-1, 5}, {+1, 1}, {+1, 2}, {+3, 5}, {+1, 1}, {-2, 5}};
    for (auto [step, shown] : steps) {
        menu().ChangeLevel(step);
        EXPECT_EQ(menu().currentStage, shown);
    }
}

TEST_F(MenuStageTest, PlayStartsTheTutorialThenTheArenasInTurnThenAtRandom) {
    start(1, 1);
    game->takeSounds();
    menu().ButtonPlay();
    EXPECT_THAT(game->takeSounds(), ElementsAre("s_click", "s_click"));
    EXPECT_EQ(game->getInt("StartGameCount"), 1);
    // The counter and the stage are stored during the click, while the scene changes only in the
    // next frame. Stage 0 stands for the tutorial.
    EXPECT_EQ(game->getInt("CurrentStage"), 0);
    EXPECT_EQ(game->object("Loading").transform().localPosition(), engine::Vec3(0.0f));
    // Windows are shown and hidden by position: the origin is on screen, y = 9999 is parked away.
    EXPECT_EQ(game->object("rewardWindow2").transform().localPosition(), engine::Vec3(0.0f, 9999.0f, 0.0f));
    game->frame();
    EXPECT_EQ(game->world->activeScene(), "tutorial");

    // Back in the menu each time, as after a match.
    const std::vector<std::string> expected = {"1", "2", "3", "4"};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Only the scene is loaded again. Calling start() would build a new store and lose
        // StartGameCount, which decides between the tutorial, the arenas in turn and the offer
        // window.
        game->loadMenu();
        game->frame();
        if (i < 2) {
            menu().ButtonPlay();
        } else {
            // From the fourth game on Play opens the offer window; declining starts the game->
            menu().ButtonPlay();
            // With i = 2 the tutorial and two arenas have been started, so the counter is 3 and
            // Play only opens the window. Declining raises it to 4 and picks arena 3.
            EXPECT_EQ(game->object("rewardWindow2").transform().localPosition(), engine::Vec3(0.0f));
            EXPECT_EQ(game->getInt("StartGameCount"), static_cast<int>(i) + 1) << "nothing started yet";
            menu().ButtonNoThx();
        }
        EXPECT_EQ(game->getInt("CurrentStage"), std::stoi(expected[i]));
        game->frame();
        EXPECT_EQ(game->world->activeScene(), expected[i]);
    }
    std::set<int> later;
    // Forty games make a missed arena very unlikely: if the four are equally probable, the chance
    // is about 4 * 0.75^40, or 0.00004.
    for (int i = 0; i < 40; ++i) {
        game->loadMenu();
        game->frame();
        // Declining starts a game even when the offer window was not opened, so the loop leaves
        // out ButtonPlay().
        menu().ButtonNoThx();
        game->frame();
        const int arena = game->getInt("CurrentStage");
        EXPECT_EQ(game->world->activeScene(), std::to_string(arena));
        later.insert(arena);
    }
    // The exact comparison also shows that the tutorial's 0 does not come back.
    EXPECT_EQ(later, (std::set<int>{1, 2, 3, 4})) << "later games pick any arena";
    // One tutorial, four arenas in turn and forty random games make 45.
    EXPECT_EQ(game->getInt("StartGameCount"), 45);
}

TEST_F(MenuStageTest, BlankNicknamesAreRefusedOthersStoredAsTyped) {
    struct Case {
        std::string typed;
        bool stored;
    };
    // The empty text and the runs of one and nine spaces are refused, while ten spaces or a single
    // tab pass. Accepted names are not trimmed: " Bob " keeps both spaces.
    const std::vector<Case> cases = {
        {"", false},   {" ", false}, {std::string(9, ' '), false}, {std::string(10, ' '), true}, {" Bob ", true},
        {"Bob", true}, {"\t", true}};
    start(1, 1);
    auto& field = game->component<engine::InputField>("InputField");
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.typed + "\"");
        // Reset for each case, so that a refusal is told apart from a name stored by the case
        // before.
        game->world->settings().setText("Nickname", "Before");
        field.text = c.typed;
        menu().ChangedNickname();
        EXPECT_EQ(game->world->settings().getText("Nickname"), c.stored ? c.typed : "Before");
        EXPECT_EQ(field.text, c.stored ? c.typed : "Before") << "a refused name is put back in the field";
    }
}

} // namespace
} // namespace menu_tests
