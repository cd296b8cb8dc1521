/*
 * Checks what a fighter looks like right after its set-up, by spawning Controll objects in a
 * FighterScene and reading their public state once a frame has run. Each test adds the manager
 * first, changes stored settings or the fighter template before the fighter that should feel the
 * change is spawned, and only then runs a frame. The cases cover the differences between player
 * and bot, the one-time speed bonus, the choice of hat, children with the same name, and templates
 * used in the menu or stripped of children.
 */
#include "FighterScene.h"

#include "engine/components/Animator.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "fighter/Controll.h"
#include "match/GameManager.h"
#include "menu/StoredKeys.h"

#include <gtest/gtest.h>

using testing_support::FighterScene;

namespace {

// Dereferences the downCircle handle and its SpriteRenderer unchecked, so it only fits fighters
// whose template still has that child.
engine::Color ringColour(Controll& f) { return f.downCircle->getComponent<engine::SpriteRenderer>()->color; }

TEST(FighterSetup, PlayerAndBotAreSetUpDifferently) {
    FighterScene scene;
    scene.addManager(false);
    scene.pivot(engine::Vec3(5, 0, 5));
    Controll* player = scene.spawnFighter(engine::Vec3(0, 0, 0), false);
    Controll* bot = scene.spawnFighter(engine::Vec3(4, 0, 0), true);
    scene.run(1);

    for (Controll* f : {player, bot}) {
        // Set-up leaves the fighter disabled; the match tests see it enabled only once play has
        // started.
        EXPECT_FALSE(f->enabled());
        EXPECT_EQ(f->speed, FighterScene::kPlayerSpeed);
        EXPECT_EQ(f->ad_temp, 999.0f);
        EXPECT_EQ(f->am_temp, -1.0f);
        EXPECT_EQ(f->pivotCount, 1);
        EXPECT_FALSE(f->weapon->activeSelf());
        EXPECT_FALSE(f->shieldEffect->activeSelf());
        EXPECT_FALSE(f->deadAnim->activeSelf());
        // The two timers start at random values, so only their ranges can be checked.
        EXPECT_GE(f->timerRaycast, 0.0f);
        EXPECT_LE(f->timerRaycast, 0.49f);
        EXPECT_GE(f->slashTimer, 0.5f);
        EXPECT_LE(f->slashTimer, 13.0f);
        EXPECT_EQ(f->weaponSkins.size(), scene.guns.size());
        // The labels and the weapon bar leave the fighter, keeping their place.
        EXPECT_EQ(f->playerName->transform().parent(), nullptr);
        EXPECT_EQ(f->RefreshKiller->transform().parent(), nullptr);
        EXPECT_EQ(f->rb.get(), f->gameObject().getComponent<engine::Rigidbody>());
        EXPECT_NE(f->animator.get(), nullptr);
        // The weapon's parent holds exactly these two objects, which is what wornHat relies on to
        // tell the hat from the knife.
        EXPECT_EQ(f->weapon->transform().parent()->transform().childCount(), 2u) << "knife and hat";
    }
    EXPECT_EQ(ringColour(*player), engine::Color(1, 1, 1, 1));
    // The bot's ring has the same white as the player's but alpha 0, so it is present yet
    // invisible.
    EXPECT_EQ(ringColour(*bot), engine::Color(1, 1, 1, 0));
    EXPECT_EQ(player->rb->mass, 2.0f);
    EXPECT_EQ(bot->rb->mass, 1.0f) << "a bot keeps its template's mass";
    EXPECT_EQ(player->RefreshSlash->transform().parent(), nullptr);
    // A handle turns false once its object is gone, so the removed parts are checked after one
    // more frame.
    scene.run(1);
    EXPECT_TRUE(player->wayCircle);
    EXPECT_FALSE(bot->wayCircle) << "only the player keeps the way marker";
    EXPECT_FALSE(bot->RefreshSlash) << "only the player has a dash bar";
}

TEST(FighterSetup, SpeedStartIsUsedOnceByThePlayerOnly) {
    FighterScene scene;
    scene.addManager(false);
    scene.settings->setInt(keys::SpeedStart, 1);
    // The bot comes first, while the setting is still 1; after a player it would find 0, and the
    // test could not show that bots leave it alone.
    Controll* bot = scene.spawnFighter(engine::Vec3(4, 0, 0), true);
    scene.run(1);
    EXPECT_EQ(bot->speed, FighterScene::kPlayerSpeed);
    EXPECT_EQ(scene.settings->getInt(keys::SpeedStart), 1) << "a bot never reads or clears it";

    Controll* first = scene.spawnFighter(engine::Vec3(0, 0, 0), false);
    // The first player finishes its set-up before the second exists, so it is certain which of
    // them meets the stored 1.
    scene.run(1);
    Controll* second = scene.spawnFighter(engine::Vec3(-4, 0, 0), false);
    scene.run(1);
    EXPECT_FLOAT_EQ(first->speed, FighterScene::kPlayerSpeed * 1.4f);
    EXPECT_EQ(second->speed, FighterScene::kPlayerSpeed);
    EXPECT_EQ(scene.settings->getInt(keys::SpeedStart), 0);
}

// Returns the first sibling of the weapon under their common parent, or null when the weapon is
// alone there. The answer is the hat only as long as nothing else is attached to that parent.
engine::GameObject* wornHat(Controll& f) {
    const auto& held = f.weapon->transform().parent()->transform().children();
    for (engine::GameObject* o : held)
        if (o != f.weapon.get()) return o;
    return nullptr;
}

TEST(FighterSetup, PlayerWearsTheStoredHatAndAnInvalidOneFallsBackToTheFirst) {
    const struct {
        int stored;
        const char* worn;
        bool logged;
    } cases[] = {{1, "Hat1", false}, {0, "Hat0", false}, {2, "Hat0", true}, {-3, "Hat0", true}};
    // The scene has two hats, so 0 and 1 are valid, 2 is one past the end and -3 is below the
    // start. Both bad values must give Hat0 and a log line, while a valid 0 gives Hat0 silently.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        FighterScene scene;
        scene.addManager(false);
        scene.settings->setInt(keys::CurHat, c.stored);
        Controll* player = scene.spawnFighter(engine::Vec3(0, 0, 0), false);
        // Counted after the spawn, so that only lines written while the frame runs can raise the
        // number.
        const std::size_t logBefore = scene.world().log().lines().size();
        scene.run(1);
        engine::GameObject* hat = wornHat(*player);
        ASSERT_NE(hat, nullptr);
        EXPECT_EQ(hat->name(), c.worn);
        EXPECT_EQ(hat->transform().localPosition(), engine::Vec3(0.0f));
        EXPECT_EQ(scene.world().log().lines().size() > logBefore, c.logged);
    }
}

TEST(FighterSetup, WithoutHatsNothingIsWorn) {
    FighterScene scene;
    scene.addManager(false)->Hats.clear();
    Controll* player = scene.spawnFighter(engine::Vec3(0, 0, 0), false);
    scene.run(1);
    EXPECT_EQ(wornHat(*player), nullptr);
}

TEST(FighterSetup, BotsWearTheFirstHatMostOften) {
    // Two hats: r is drawn from -10 to 1, so the first hat comes up 11 times in 12.
    FighterScene scene;
    scene.addManager(false);
    int first = 0;
    constexpr int kBots = 120;
    std::vector<Controll*> bots;
    // Bots stand in rows of ten, 3 units apart: number 25 goes to x 15, z 6.
    for (int i = 0; i < kBots; ++i) bots.push_back(scene.spawnFighter(engine::Vec3(i % 10 * 3, 0, i / 10 * 3), true));
    scene.run(1);
    for (Controll* bot : bots) first += wornHat(*bot)->name() == "Hat0";
    // About 110 of the 120 bots should wear the first hat, so a lower bound of 90 leaves room for
    // chance. The upper bound asks for at least one bot with the other hat.
    EXPECT_GT(first, kBots * 3 / 4);
    EXPECT_LT(first, kBots);
}

TEST(FighterSetup, LaterOfTwoSameNamedChildrenIsTaken) {
    FighterScene scene;
    scene.addManager(false);
    // Added to the template before the spawn, so the fighter is created with two children called
    // skin, this one last. It gets its own Animator because the test expects set-up to take the
    // animator from the skin it chose.
    engine::GameObject* second = scene.world().createPrototype("skin", scene.fighterTemplate());
    second->addComponent<engine::Animator>();
    Controll* player = scene.spawnFighter(engine::Vec3(0, 0, 0), false);
    scene.run(1);
    // The labels have left the fighter by now and the child count has shrunk, but the added skin
    // is still the last child.
    EXPECT_EQ(player->skin->transform().siblingIndex(), player->transform().childCount() - 1);
    EXPECT_EQ(player->animator.get(), player->skin->getComponent<engine::Animator>());
}

TEST(FighterSetup, InTheMenuTheLabelsStayOnTheFighter) {
    FighterScene scene;
    // The argument true makes this a menu manager; with false, as in the first test, the same
    // three objects end up without a parent.
    scene.addManager(true);
    Controll* player = scene.spawnFighter(engine::Vec3(0, 0, 0), false);
    scene.run(1);
    EXPECT_EQ(player->playerName->transform().parent(), &player->gameObject());
    EXPECT_EQ(player->RefreshKiller->transform().parent(), &player->gameObject());
    EXPECT_EQ(player->RefreshSlash->transform().parent(), &player->gameObject());
}

TEST(FighterSetup, MissingChildrenAreSkipped) {
    // The wardrobe preview removes most children; set-up still puts the hat on and hides the knife.
    FighterScene scene;
    scene.addManager(true);
    for (const char* name : {"downCircle", "wayCircle", "RefreshSlash", "RefreshKiller", "deadAnim", "playerName"})
        scene.world().discardPrototype(scene.fighterTemplate()->transform().find(name));
    Controll* preview = scene.spawnFighter(engine::Vec3(0, 0, 0), false);
    // The second frame makes sure the fighter also copes without these children after its set-up
    // frame.
    scene.run(2);
    EXPECT_NE(wornHat(*preview), nullptr);
    EXPECT_FALSE(preview->weapon->activeSelf());
    EXPECT_FALSE(preview->enabled());
}

} // namespace
