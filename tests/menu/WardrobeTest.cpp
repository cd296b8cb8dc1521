// The wardrobe: screens, the grid and its locks, the random unlocks and the preview.
#include "MenuWorld.h"

#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/TextLabel.h"
#include "match/GameManager.h"
#include "menu/LockSkin.h"
#include "menu/Menu.h"
#include "menu/OnHatIcon.h"
#include "menu/SkinPlace.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace menu_tests {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

engine::Vec3 localOf(const engine::GameObject& o) { return o.transform().localPosition(); }

// Holds a menu whose templates each test chooses through start(), along with helpers that find
// cells by name and read their state. Without start() no templates are set and no frame has run,
// so tests call it first.
class WardrobeTest : public testing::Test {
protected:
    /// The menu with `skins` fighter templates and `hats` hat templates (each with an icon), on a fresh
    /// install's owned flags, after its first frame.
    void start(int skins, int hats, int gold = 300) {
        game.setInt("Skin0", 1);
        game.setInt("Hat0", 1);
        game.setInt("Hat3", 0);
        game.setInt("Gold", gold);
        game.loadMenu();
        auto& manager = game.component<GameManager>("GameManager");
        // The templates are set after the scene is loaded, when the manager exists, but before the
        // first frame, because the grids built from them are expected to be complete when start()
        // returns.
        manager.Skins = game.templates("skin", skins);
        manager.Hats = game.templates("hat", hats);
        // Each icon carries its template's index, so a cell's picture shows which template the
        // cell was made from.
        for (std::size_t i = 0; i < manager.Hats.size(); ++i)
            manager.Hats[i]->addComponent<OnHatIcon>()->icon = "icons/hat" + std::to_string(i);
        game.frame();
        // Calls and sounds from the start are dropped, so tests can compare complete lists of what
        // a button caused.
        game.takeCalls();
        game.takeSounds();
    }
    Menu& menu() { return game.component<Menu>("MenuManager"); }
    // Cells are named by their index. The result of the search is dereferenced unchecked, so i
    // must be below the number of hats given to start().
    engine::GameObject& hatCell(int i) { return *game.object("hatScreen").transform().find(std::to_string(i)); }
    bool clickable(engine::GameObject& cell) { return cell.getComponent<engine::Button>()->interactable; }
    bool locked(engine::GameObject& cell) {
        engine::GameObject* lock = cell.transform().find("lock");
        // A destroyed object can still be found until the frame ends, so a lock already marked for
        // destruction counts as gone. This lets a test check a cell straight after an unlock,
        // without running a frame.
        return lock && !lock->destroyPending();
    }
    std::vector<std::string> previewNames() {
        std::vector<std::string> names;
        // Copies marked for destruction are skipped, so right after a rebuild this names only the
        // new preview.
        for (engine::GameObject* child : game.object("SkinPlace").transform().children())
            if (!child->destroyPending()) names.push_back(child->name());
        return names;
    }

    MenuWorld game;
};

TEST_F(WardrobeTest, GridFillsRowsLeftToRightThenDownAtTheScreensScale) {
    start(2, 12);
    engine::GameObject& screen = game.object("hatScreen");
    std::vector<std::string> cells;
    // The screen has other children too, so a cell is recognised by its button, and the template
    // the cells are made from is left out by name.
    for (engine::GameObject* child : screen.transform().children())
        if (child->getComponent<engine::Button>() && child->name() != "cellTemplate") cells.push_back(child->name());
    EXPECT_THAT(cells, ElementsAre("0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"));

    const engine::Vec3 origin = localOf(hatCell(0));
    EXPECT_EQ(origin, localOf(*screen.transform().find("cellTemplate")));
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        // Offsets are measured from cell 0, which stands where the template does. Cell 7, for
        // example, is in column 7 % 5 = 2 and row 7 / 5 = 1, so it is 200 to the right and 100
        // down.
        const engine::Vec3 offset = localOf(hatCell(i)) - origin;
        EXPECT_NEAR(offset.x, 100.0f * static_cast<float>(i % 5), 1e-3f) << "columns of 5";
        EXPECT_NEAR(offset.y, -100.0f * static_cast<float>(i / 5), 1e-3f) << "rows of 5, 5 and 2, going down";
        EXPECT_EQ(hatCell(i).transform().localScale(), engine::Vec3(1.0f));
        EXPECT_EQ(hatCell(i).transform().find("skin_ico")->getComponent<engine::Image>()->sprite,
                  "icons/hat" + std::to_string(i));
    }
}

TEST_F(WardrobeTest, AFreshInstallOpensOnlyCellZero) {
    start(2, 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // Hat0 is the only hat flag stored as 1. Hat3 is stored as 0 and the others are not stored
        // at all, and both must read as locked.
        EXPECT_EQ(clickable(hatCell(i)), i == 0);
        EXPECT_EQ(locked(hatCell(i)), i != 0) << "\"Hat3\" written as 0 stays locked";
    }
}

// Each row gives the two flags, what is owned, and the expected button and lock. With both flags
// and only the skin owned, the skin check removes the lock and the hat check then closes the
// button. With only the hat owned, the later hat check opens the button and removes the lock.
TEST_F(WardrobeTest, LockChecksTheFamiliesItsFlagsName) {
    struct Case {
        bool skin, hat;
        int skinOwned, hatOwned;
        bool open, lockGone;
    };
    // Both flags: both checks run, skin first, so the later one decides the button.
    const std::vector<Case> cases = {
        {true, false, 1, 0, true, true},   {true, false, 0, 1, false, false},  {false, true, 0, 1, true, true},
        {false, true, 1, 0, false, false}, {false, false, 1, 1, false, false}, {true, true, 1, 0, false, true},
        {true, true, 0, 1, true, true},    {true, true, 1, 1, true, true},     {true, true, 0, 0, false, false}};
    start(1, 1);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        // Indices from 50 up keep these stored flags apart from the menu's own single skin and
        // hat, and apart from one row to the next.
        const std::string index = std::to_string(50 + i);
        game.setInt("Skin" + index, c.skinOwned);
        game.setInt("Hat" + index, c.hatOwned);
        engine::GameObject* cell = game.world->createObject(index);
        auto* button = cell->addComponent<engine::Button>();
        button->interactable = !c.open; // the check must change what it finds when it decides
        engine::GameObject* lockObject = game.world->createObject("lock", cell);
        auto* lock = lockObject->addComponent<LockSkin>();
        lock->skin = c.skin;
        lock->hat = c.hat;
        game.frame();
        // The row with neither flag has open as false, so its button starts out clickable and must
        // be left like that.
        if (c.skin || c.hat) EXPECT_EQ(button->interactable, c.open);
        else EXPECT_TRUE(button->interactable) << "a lock with neither flag does nothing";
        // A frame has run, so a destroyed lock is really gone and a plain search is enough here.
        EXPECT_EQ(cell->transform().find("lock") == nullptr, c.lockGone) << "an owned cell's lock is gone";
    }
}

TEST_F(WardrobeTest, ScreensMoveAndTheLogoStaysHidden) {
    start(2, 2);
    menu().ButtonSkin();
    // The chosen screen comes to x -300 and the others are parked at x 9999, out of view. The
    // background keeps its own depth of 5, so it stays behind whatever is in front of it.
    EXPECT_EQ(localOf(game.object("skinScreen")), engine::Vec3(-300, 180, 0));
    EXPECT_EQ(localOf(game.object("hatScreen")), engine::Vec3(9999, 180, 0));
    EXPECT_EQ(localOf(game.object("mainScreen")), engine::Vec3(9999, 180, 0));
    EXPECT_EQ(localOf(game.object("level_bg")), engine::Vec3(9999, 180, 5));
    EXPECT_FALSE(game.object("Logo").activeSelf());
    menu().ButtonHat();
    EXPECT_EQ(localOf(game.object("skinScreen")), engine::Vec3(9999, 180, 0));
    EXPECT_EQ(localOf(game.object("hatScreen")), engine::Vec3(-300, 180, 0));
    menu().ButtonExit();
    // Leaving puts the screens back at height 0, while the background stays at 180; only its x
    // changes.
    EXPECT_EQ(localOf(game.object("skinScreen")), engine::Vec3(9999, 0, 0));
    EXPECT_EQ(localOf(game.object("hatScreen")), engine::Vec3(9999, 0, 0));
    EXPECT_EQ(localOf(game.object("mainScreen")), engine::Vec3(0, 0, 0));
    EXPECT_EQ(localOf(game.object("level_bg")), engine::Vec3(0, 180, 5));
    EXPECT_FALSE(game.object("Logo").activeSelf()) << "back on the main screen the logo stays hidden";
    EXPECT_THAT(game.takeCalls(), ElementsAre("ADShowNative(107)", "ADShowNative(107)", "ADShowNative(107)"));
    EXPECT_THAT(game.takeSounds(), ElementsAre("s_click", "s_click", "s_click"));
}

TEST_F(WardrobeTest, UnlockButtonsLeaveOnlyWhenEverythingIsOwned) {
    struct Case {
        int skins;
        std::vector<int> owned;
        bool away;
    };
    // With no skins at all nothing is left to unlock, so the button leaves. In the third row skin
    // 1 is still missing between two owned ones, so it is not enough to look at the last skin or
    // at the first.
    const std::vector<Case> cases = {{0, {}, true}, {1, {0}, true}, {3, {0, 2}, false}, {3, {0, 1, 2}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skins);
        MenuWorld fresh;
        fresh.loadMenu();
        fresh.component<GameManager>("GameManager").Skins = fresh.templates("skin", c.skins);
        for (int i : c.owned) fresh.setInt("Skin" + std::to_string(i), 1);
        // The check is called directly, without a frame, so the button's place depends on the
        // flags stored just above.
        fresh.component<Menu>("MenuManager").CheckUnlockedSkins();
        EXPECT_EQ(fresh.object("b_unlockSkin").transform().position(),
                  c.away ? engine::Vec3(0, 9999, 0) : engine::Vec3(9999, -300, 0));
    }
}

TEST_F(WardrobeTest, ShortOfGoldShowsTheNoticeAndChangesNothing) {
    // One gold short of the skin price of 600. The hat below is tried with 1199, one short of
    // 1200, so both prices are tested right at their edge.
    start(20, 8, 599);
    menu().ButtonUnlockSkin();
    EXPECT_THAT(game.takeCalls(), ElementsAre("ADShowNative(105)", "TestADInterstitial()", "ADShowTost(金钱不足！)"));
    EXPECT_THAT(game.takeSounds(), ElementsAre("s_click"));
    EXPECT_EQ(game.getInt("Gold"), 599);
    for (int i = 1; i < 20; ++i) EXPECT_EQ(game.getInt("Skin" + std::to_string(i)), 0);

    game.setInt("Gold", 1199);
    menu().ButtonUnlockHat();
    EXPECT_THAT(game.takeCalls(), ElementsAre("ADShowNative(107)", "ADShowTost(金钱不足！)"));
    EXPECT_EQ(game.getInt("Gold"), 1199);
}

TEST_F(WardrobeTest, AWonHatIsOwnedWornAndItsCellOpened) {
    start(3, 8, 1300);
    // Set after the preview was first built, so finding skin2 below proves that winning a hat
    // builds the preview again from the stored skin.
    game.setInt("CurSkin", 2);
    menu().ButtonUnlockHat();
    // The hat price of 1200 is taken from 1300.
    EXPECT_EQ(game.getInt("Gold"), 100);
    EXPECT_EQ(game.component<engine::TextLabel>("t_gold").text, "100");
    // Becomes the index of the first hat found owned and -1 as soon as there is a second, so the
    // check for a value above 0 fails for none and for several alike. Hat 0 is left out because it
    // is owned from the start.
    int won = 0;
    for (int i = 1; i < 8; ++i)
        if (game.getInt("Hat" + std::to_string(i)) == 1) won = won == 0 ? i : -1;
    ASSERT_GT(won, 0) << "exactly one hat unlocked";
    EXPECT_EQ(game.getInt("CurHat"), won);
    EXPECT_TRUE(clickable(hatCell(won)));
    EXPECT_FALSE(locked(hatCell(won)));
    EXPECT_THAT(previewNames(), ElementsAre("skin2")) << "the preview is rebuilt with the worn skin";
}

TEST_F(WardrobeTest, TheLastLockedSkinIsFoundAndTheButtonLeaves) {
    // The gold is exactly the price, which must be enough and leave 0.
    start(20, 2, 600);
    for (int i = 0; i < 20; ++i)
        if (i != 13) game.setInt("Skin" + std::to_string(i), 1);
    menu().ButtonUnlockSkin();
    EXPECT_EQ(game.getInt("Skin13"), 1);
    EXPECT_EQ(game.getInt("CurSkin"), 13) << "the new skin is worn at once";
    // The cell, its lock and the preview are looked at without another frame, so winning a skin
    // has to update them at once.
    engine::GameObject& cell = *game.object("skinScreen").transform().find("13");
    EXPECT_TRUE(clickable(cell));
    EXPECT_FALSE(locked(cell));
    EXPECT_THAT(previewNames(), ElementsAre("skin13"));
    EXPECT_EQ(game.getInt("Gold"), 0);
    EXPECT_EQ(game.object("b_unlockSkin").transform().position(), engine::Vec3(0, 9999, 0));
}

// The price of 600 is taken and returned, so 700 must stand in the store and on the label
// afterwards.
TEST_F(WardrobeTest, DrawsThatFindNothingGiveThePriceBack) {
    // Every skin owned, or a list too short to draw from: nothing can be sold.
    for (int skins : {3, 1}) {
        SCOPED_TRACE(skins);
        MenuWorld fresh;
        fresh.setInt("Gold", 700);
        fresh.loadMenu();
        fresh.component<GameManager>("GameManager").Skins = fresh.templates("skin", skins);
        for (int i = 0; i < skins; ++i) fresh.setInt("Skin" + std::to_string(i), 1);
        fresh.frame();
        fresh.component<Menu>("MenuManager").ButtonUnlockSkin();
        EXPECT_EQ(fresh.getInt("Gold"), 700);
        EXPECT_EQ(fresh.component<engine::TextLabel>("t_gold").text, "700");
        // The last index is one less than the number of skins, so this flag belongs to no skin and
        // must not be written by a failed draw.
        EXPECT_EQ(fresh.getInt("Skin" + std::to_string(skins)), 0) << "no entry past the list";
        EXPECT_TRUE(fresh.logged("Random skin unlock found no locked skin in 99 draws: 600 gold given back"));
    }
}

// Prepares its own three skins instead of calling start(), because the templates need child parts
// before the first preview is copied from them.
class PreviewTest : public WardrobeTest {
protected:
    void SetUp() override {
        // Stored before loading, so the first preview is made from skin1 and not from skin0.
        game.setInt("CurSkin", 1);
        game.loadMenu();
        auto& manager = game.component<GameManager>("GameManager");
        manager.Skins = game.templates("skin", 3);
        // Each template gets eight parts, and only two of them, skin and shieldEffect, are
        // expected on the copy. The copied templates must keep theirs, since later previews are
        // made from them.
        for (auto& skin : manager.Skins)
            for (const char* child : {"skin", "downCircle", "wayCircle", "RefreshSlash", "RefreshKiller", "deadAnim",
                                      "playerName", "shieldEffect"})
                game.world->createPrototype(child, skin.get());
        // These frames must build the preview and also finish removing its unwanted parts, because
        // the check of the parts lists all children without skipping those marked for destruction.
        game.frame();
        game.frame();
        game.takeSounds();
    }
    engine::GameObject* preview() {
        // Returns the first child even if it is marked for destruction, so after a rebuild a frame
        // has to pass before this gives the new copy.
        auto children = game.object("SkinPlace").transform().children();
        return children.empty() ? nullptr : children.front();
    }
};

TEST_F(PreviewTest, StandsAtThePlaceWithoutTheMatchOnlyParts) {
    ASSERT_THAT(previewNames(), ElementsAre("skin1"));
    engine::GameObject* copy = preview();
    EXPECT_EQ(copy->transform().position(), engine::Vec3(3, 0, 0));
    EXPECT_NEAR(copy->transform().eulerAngles().y, 180.0f, 1e-3f);
    std::vector<std::string> parts;
    for (engine::GameObject* child : copy->transform().children()) parts.push_back(child->name());
    EXPECT_THAT(parts, ElementsAre("skin", "shieldEffect"));
}

TEST_F(PreviewTest, ChoosingACellStoresItAndRebuildsThePreview) {
    // The cells are plain objects; their names, 4 and 2, are all that tells which hat or skin is
    // chosen.
    engine::GameObject* hatCellObject = game.world->createObject("4");
    engine::GameObject* skinCellObject = game.world->createObject("2");
    auto& place = game.component<SkinPlace>("SkinPlace");
    // The reference turns empty once the object is destroyed, which tells a new copy of skin1 from
    // the old one; their names are equal.
    engine::Ref<engine::GameObject> before = preview();
    place.RefreshSkinHat(hatCellObject);
    EXPECT_EQ(game.getInt("CurHat"), 4);
    EXPECT_EQ(game.getInt("CurSkin"), 1);
    // The choice is stored at once, but the old copy goes at the end of a frame, so the frame must
    // come before the check.
    game.frame();
    EXPECT_FALSE(before) << "the old copy is gone";
    EXPECT_THAT(previewNames(), ElementsAre("skin1")) << "a new copy of the same skin";

    place.RefreshSkin(skinCellObject);
    game.frame();
    EXPECT_EQ(game.getInt("CurSkin"), 2);
    EXPECT_THAT(previewNames(), ElementsAre("skin2"));
    EXPECT_THAT(game.takeSounds(), ElementsAre("s_click", "s_click"));
}

TEST_F(PreviewTest, ABadChoiceLeavesTheStoreAndIsLogged) {
    auto& place = game.component<SkinPlace>("SkinPlace");
    // The name is not a number, so no index can be read from it and the worn skin stays 1.
    place.RefreshSkin(game.world->createObject("lock"));
    EXPECT_EQ(game.getInt("CurSkin"), 1);
    EXPECT_TRUE(game.logged("the cell \"lock\" is not named by an index"));
    // Three templates give indices 0 to 2. Asking for 7 removes the old preview and puts nothing
    // in its place.
    place.PlaceSkin(7);
    game.frame();
    EXPECT_THAT(previewNames(), IsEmpty());
    EXPECT_TRUE(game.logged("no skin template 7"));
}

} // namespace
} // namespace menu_tests
