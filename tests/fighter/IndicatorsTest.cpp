/*
 * Checks the two bars that show a fighter's remaining weapon time and its dash cooldown. The tests
 * build a Bars fixture, cause a pick-up or a dash through the scene, step frames and then read the
 * x scale of the holder's first child as the bar's length. Visibility is judged by position: a
 * holder is either parked at RefreshKiller::kOutOfSight or standing where the fighter is. The last
 * tests cover a fighter without cooldown, one that is destroyed and a bar pointed at another
 * fighter.
 */
#include "FighterScene.h"

#include "fighter/Controll.h"
#include "fighter/RefreshKiller.h"

#include <gtest/gtest.h>

using testing_support::FighterScene;

namespace {

struct Bars {
    FighterScene scene;
    Controll* player = nullptr;
    // The order matters: a spawned fighter is set up on the next frame, so one frame runs before
    // startPlay, and a second lets the bars react to play having begun.
    Bars() {
        scene.addManager(false);
        player = scene.spawnFighter(engine::Vec3(2, 0, 3), false);
        scene.run(1);
        FighterScene::startPlay(*player);
        scene.run(1);
    }
    engine::GameObject* weaponHolder() { return player->RefreshKiller.get(); }
    engine::GameObject* dashHolder() { return player->RefreshSlash.get(); }
    static float length(engine::GameObject* holder) { return holder->transform().child(0)->transform().localScale().x; }
    static bool outOfSight(engine::GameObject* holder) {
        return holder->transform().localPosition() == RefreshKiller::kOutOfSight;
    }
    // Comparing a local position with the fighter's world position works only because the holder
    // has no moving parent by then; it is detached from the fighter at set-up.
    bool atFighter(engine::GameObject* holder) {
        return glm::distance(holder->transform().localPosition(), player->transform().position()) < 1e-4f;
    }
    // A dash starts on release, so a tap takes two frames: one with the pointer down and one with
    // it up.
    void tap() {
        scene.input->setPointer(true);
        scene.run(1);
        scene.input->setPointer(false);
        scene.run(1);
    }
};

TEST(CooldownBars, WeaponBarShrinksWithTheWeaponTimeAndHidesWhenItIsUp) {
    Bars b;
    b.scene.runFor(1.0f);
    // Moved out of sight while still on the fighter, and detached in place.
    EXPECT_GT(glm::distance(b.weaponHolder()->transform().position(), b.player->transform().position()), 900.0f)
        << "no weapon taken yet";
    EXPECT_EQ(Bars::length(b.weaponHolder()), 1.0f);

    // The item helper takes a ground position, so the root's standing height of 1.5 is subtracted
    // to put the item under the fighter.
    b.scene.item("Knife", b.player->transform().position() - engine::Vec3(0, 1.5f, 0));
    b.scene.run(1);
    EXPECT_FLOAT_EQ(Bars::length(b.weaponHolder()), 1.01f);
    EXPECT_TRUE(b.atFighter(b.weaponHolder()));
    b.scene.runFor(4.0f);
    // The length is time left over full time, plus 0.01: after 4 of 8 seconds it is 4 / 8 + 0.01 =
    // 0.51.
    EXPECT_NEAR(Bars::length(b.weaponHolder()), 0.51f, 1e-4f);
    EXPECT_TRUE(b.atFighter(b.weaponHolder()));

    b.scene.item("Shotgun", b.player->transform().position() - engine::Vec3(0, 1.5f, 0));
    b.scene.run(1);
    EXPECT_FLOAT_EQ(Bars::length(b.weaponHolder()), 1.01f) << "a new weapon fills the bar again";
    b.scene.runFor(8.1f);
    EXPECT_TRUE(Bars::outOfSight(b.weaponHolder()));
}

TEST(CooldownBars, DashBarGrowsOverTheCooldownAndHidesOnceADashIsAllowed) {
    Bars b;
    EXPECT_TRUE(Bars::outOfSight(b.dashHolder())) << "a dash is allowed from the start";
    b.scene.input->setPointer(true);
    b.scene.run(1);
    b.scene.input->setPointer(false);
    b.scene.run(1);
    EXPECT_EQ(Bars::length(b.dashHolder()), 0.0f) << "the dash began in this frame";
    EXPECT_TRUE(b.atFighter(b.dashHolder()));
    b.scene.runFor(1.0f);
    // Unlike the weapon bar this one has no 0.01 added: 1 second into a cooldown of 2 gives 1 / 2
    // = 0.5.
    EXPECT_NEAR(Bars::length(b.dashHolder()), 0.5f, 1e-4f);
    EXPECT_TRUE(b.atFighter(b.dashHolder()));
    b.scene.runFor(1.02f);
    EXPECT_TRUE(Bars::outOfSight(b.dashHolder()));
}

TEST(CooldownBars, DashBarOfAFighterWithoutCooldownStaysPut) {
    Bars b;
    b.player->attackDelay = 0.0f;
    const engine::Vec3 place = b.dashHolder()->transform().localPosition();
    const float length = Bars::length(b.dashHolder());
    b.tap();
    b.scene.run(3);
    EXPECT_EQ(Bars::length(b.dashHolder()), length);
    EXPECT_EQ(b.dashHolder()->transform().localPosition(), place);
}

TEST(CooldownBars, BarsOfADeadFighterStayAsTheyWere) {
    Bars b;
    b.tap();
    b.scene.runFor(0.5f);
    // The holder is fetched before the fighter is destroyed, because dashHolder() reads it through
    // the player pointer.
    engine::GameObject* holder = b.dashHolder();
    const float length = Bars::length(holder);
    const engine::Vec3 place = holder->transform().localPosition();
    b.scene.world().destroy(b.player);
    b.scene.runFor(1.0f);
    EXPECT_EQ(Bars::length(holder), length);
    EXPECT_EQ(holder->transform().localPosition(), place);
}

TEST(CooldownBars, WeaponBarFollowsTheFighterItsHeroNamesNow) {
    Bars b;
    Controll* other = b.scene.spawnFighter(engine::Vec3(-6, 0, 3), false);
    b.scene.run(1);
    FighterScene::startPlay(*other);
    b.scene.item("Knife", b.player->transform().position() - engine::Vec3(0, 1.5f, 0));
    b.scene.runFor(1.0f);
    const float armedLength = Bars::length(b.weaponHolder());
    ASSERT_GT(armedLength, 0.5f);

    // Pointed at another fighter, the bar reads that fighter's weapon time (none) and stands where it is.
    auto* bar = b.weaponHolder()->transform().child(0)->getComponent<RefreshKiller>();
    ASSERT_NE(bar, nullptr);
    bar->hero = &other->gameObject();
    other->iAttackMax = 4.0f;
    other->iAttack = 1.0f;
    b.scene.run(1);
    // 1 second left of 4 gives 1 / 4 + 0.01 = 0.26; the tolerance leaves room for a step of
    // countdown, which is worth 0.02 / 4 = 0.005.
    EXPECT_NEAR(Bars::length(b.weaponHolder()), 0.26f, 0.02f);
    EXPECT_LT(glm::distance(b.weaponHolder()->transform().localPosition(), other->transform().position()), 1e-4f);

    // And back to its own fighter.
    bar->hero = &b.player->gameObject();
    b.scene.run(1);
    // The player's own weapon time kept running while the bar read the other fighter, so the bar
    // comes back shorter than it was.
    EXPECT_LT(Bars::length(b.weaponHolder()), armedLength);
    EXPECT_GT(Bars::length(b.weaponHolder()), 0.5f);
    EXPECT_TRUE(b.atFighter(b.weaponHolder()));
}

} // namespace
