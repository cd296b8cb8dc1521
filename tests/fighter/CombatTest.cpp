/*
 * Checks what happens when fighters meet: pushes, stuns, kills, streaks, and the sounds and
 * effects that go with them. Some tests call the contact methods directly on fighters standing
 * apart, which tests the rule without physics; others drive the player by input or put a victim in
 * front of a gun, so that the physics contact reaches the same rule. A test lets the fighters
 * settle first, then arms them and drops the sounds recorded so far, so that what it reads belongs
 * to the contact. A killed fighter loses its Controll, so tests that look at it afterwards keep a
 * Ref or the game object.
 */
#include "FighterScene.h"

#include "engine/components/Animation.h"
#include "engine/components/Animator.h"
#include "engine/components/TextLabel.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "fighter/Controll.h"
#include "match/GameManager.h"
#include "match/SceneContract.h"
#include "presentation/ScaleZfromZeroUI.h"

#include <gtest/gtest.h>

using testing_support::FighterScene;

namespace {

/// Fighters in play on the floor; none has waypoints, so bots stand where they are put.
struct Ring {
    FighterScene scene;
    engine::GameObject* streak = nullptr;
    Ring() {
        scene.addManager(false);
        streak = scene.addStreakLabel();
    }
    Controll* fighter(const engine::Vec3& at, bool bot) {
        // As with the frame before play in the steering tests, the fighter passes its first frame
        // before it is started.
        Controll* f = scene.spawnFighter(at, bot);
        scene.run(1);
        FighterScene::startPlay(*f);
        return f;
    }
    /// Past the first half second of play, after which a fighter can be pushed.
    void settle() {
        scene.runFor(0.6f);
        // Reading the sounds also empties the record, so the result is thrown away here to drop
        // those of the start.
        scene.sounds();
    }
    void arm(Controll& f, const char* weapon) {
        // The item is raised by one unit when placed, so it ends up half a unit below the
        // fighter's centre. Its trigger of radius 0.6 overlaps the body there, and the next frame
        // picks it up.
        scene.item(weapon, f.transform().position() - engine::Vec3(0, 1.5f, 0));
        scene.run(1);
    }
    std::string streakText() const { return streak->getComponent<engine::TextLabel>()->text; }
    std::size_t copiesOf(const std::string& name) {
        std::size_t n = 0;
        // An object already marked for destruction may still be in the list, so it is left out of
        // the count.
        for (const auto& o : scene.world().objects()) n += o->name() == name && !o->destroyPending();
        return n;
    }
};

TEST(FighterCombat, ContactRuleByTagDashAndWeapon) {
    enum Outcome { Nothing, Pushed, Killed };
    const struct {
        const char* what;
        bool killerDashing;
        bool killerArmed;
        bool victimArmed;
        bool victimShielded;
        Outcome outcome;
    } cases[] = {
        {"dashing unarmed pushes an unarmed fighter", true, false, false, false, Pushed},
        {"dashing unarmed pushes a shielded fighter too", true, false, false, true, Pushed},
        {"an armed fighter cannot be pushed", true, false, true, false, Nothing},
        {"running into a fighter without dashing does nothing", false, false, false, false, Nothing},
        {"armed kills an unarmed fighter", false, true, false, false, Killed},
        {"armed and dashing kills rather than pushes", true, true, false, false, Killed},
        {"the shield keeps a fighter alive", false, true, false, true, Nothing},
        {"armed does nothing to another armed fighter", false, true, true, false, Nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ring r;
        // Six units apart, the two do not touch, and the direct call below is the one contact of
        // the case.
        Controll* k = r.fighter(engine::Vec3(-3, 0, 0), true);
        Controll* v = r.fighter(engine::Vec3(3, 0, 0), true);
        r.settle();
        if (c.killerArmed) r.arm(*k, "Knife");
        if (c.victimArmed) r.arm(*v, "Knife");
        // Shield and dash are set after the frames that settle and arm the fighters, so those
        // frames cannot use them up.
        v->Shield = c.victimShielded;
        k->am_temp = c.killerDashing ? 0.2f : -1.0f;
        // Becomes empty when the victim's Controll is destroyed, which the plain pointer would not
        // show.
        engine::Ref<Controll> victim = v;
        k->CollisionDo(&v->gameObject());
        r.scene.run(1);
        EXPECT_EQ(!victim, c.outcome == Killed);
        EXPECT_EQ(k->killCount, c.outcome == Killed ? 1 : 0);
        // A push sets 1.5 s, of which one frame leaves 1.48, so a value above 1 means pushed. The
        // timer is read only while the victim exists.
        if (victim) { EXPECT_EQ(victim->stunTimer > 1.0f, c.outcome == Pushed); }
    }
}

TEST(FighterCombat, DashIntoAFighterThrowsItBackAndStunsIt) {
    Ring r;
    Controll* player = r.fighter(engine::Vec3(0, 0, 0), false);
    Controll* bot = r.fighter(engine::Vec3(0, 0, 2.0f), true);
    r.settle();
    r.scene.input->setPointer(true);
    // One frame with the pointer down is enough to start the dash; the player then runs into the
    // bot two units ahead.
    r.scene.run(1);
    r.scene.input->setPointer(false);
    // Stops in the frame of the push, so the stun time and the sounds are read while fresh. Twenty
    // frames, 0.4 s, are the limit if no contact comes.
    for (int i = 0; i < 20 && bot->stunTimer < 0.0f; ++i) r.scene.run(1);

    EXPECT_GT(bot->stunTimer, 1.3f);
    EXPECT_TRUE(bot->animator->getBool(contract::anim::Stun));
    EXPECT_LT(player->stunTimer, 0.0f) << "the pusher is not stunned";
    // The bot stands on the +z side of the player, so facing the player means looking along -z.
    EXPECT_LT(bot->transform().forward().z, -0.9f) << "turned to face the pusher";
    r.scene.run(1); // the impulse acts in the next physics step
    EXPECT_GT(bot->rb->velocity().z, 2.0f) << "thrown back, away from the pusher";
    const auto sounds = r.scene.sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "play s_kickHit"), 1) << "the pusher is the player";

    r.scene.runFor(1.6f);
    EXPECT_FALSE(bot->animator->getBool(contract::anim::Stun)) << "cleared once the stun is over";
}

TEST(FighterCombat, PushedFighterCanBePushedAgainOnlyTwoSecondsLater) {
    const struct {
        float sincePush;
        // The middle case falls after the stun of 1.5 s has ended but before the two seconds are
        // over, which shows that the limit is longer than the stun. The last is two frames past
        // it.
        bool pushedAgain;
    } cases[] = {{0.5f, false}, {1.9f, false}, {2.04f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sincePush);
        Ring r;
        Controll* pusher = r.fighter(engine::Vec3(-3, 0, 0), true);
        Controll* bot = r.fighter(engine::Vec3(3, 0, 0), true);
        r.settle();
        bot->TakePush(&pusher->gameObject());
        EXPECT_EQ(bot->stunTimer, 1.5f);
        EXPECT_TRUE(r.scene.sounds().empty()) << "a push between two bots is silent";
        r.scene.runFor(c.sincePush);
        // By now the timer has counted down from 1.5. No frame runs before the comparison, so a
        // change can only come from the second push setting it again.
        const float before = bot->stunTimer;
        bot->TakePush(&pusher->gameObject());
        EXPECT_EQ(bot->stunTimer != before, c.pushedAgain);
    }
}

TEST(FighterCombat, TwoDashingFightersPushEachOther) {
    Ring r;
    Controll* a = r.fighter(engine::Vec3(-3, 0, 0), true);
    Controll* b = r.fighter(engine::Vec3(3, 0, 0), true);
    r.settle();
    a->am_temp = b->am_temp = 0.2f;
    // No frame runs between the two calls, so the second contact finds its pusher already stunned
    // and must still push.
    a->CollisionDo(&b->gameObject());
    b->CollisionDo(&a->gameObject());
    EXPECT_EQ(a->stunTimer, 1.5f);
    EXPECT_EQ(b->stunTimer, 1.5f);
}

TEST(FighterCombat, KnifeKillByTouchCountsTheStreakAndKillsTheVictim) {
    Ring r;
    Controll* player = r.fighter(engine::Vec3(0, 0, 0), false);
    Controll* victim = r.fighter(engine::Vec3(0, 0, 1.6f), true);
    // Taken while the Controll still exists. The object stays behind as the body after the kill,
    // and the checks below look at it.
    engine::GameObject* victimObject = &victim->gameObject();
    r.settle();
    r.arm(*player, "Knife");
    r.scene.sounds();
    // Forward movement and the dash together carry the player along +z into the victim, which ends
    // the loop by dying.
    r.scene.input->setAxes(0.0f, 1.0f);
    r.scene.input->setPointer(true);
    engine::Ref<Controll> alive = victim;
    for (int i = 0; i < 30 && alive; ++i) r.scene.run(1);
    ASSERT_FALSE(alive) << "the knife kills by touch";

    EXPECT_EQ(player->killCount, 1);
    EXPECT_EQ(player->killCountRowCur, 1);
    EXPECT_EQ(player->killCountRowMax, 1);
    EXPECT_EQ(r.streakText(), "x1 KILLS");
    EXPECT_NE(r.streak->getComponent<ScaleZfromZeroUI>(), nullptr);
    EXPECT_EQ(player->weapon->getComponent<engine::Animation>()->timesPlayed, 1);
    EXPECT_EQ(r.copiesOf("Effect0"), 1u) << "the death effect";

    // Without tag, collider and rigid body, the dead fighter can no longer be hit or stand in the
    // way; what stays is the object that shows the death.
    EXPECT_EQ(victimObject->tag(), contract::tag::Untagged);
    EXPECT_EQ(victimObject->getComponent<engine::CapsuleCollider>(), nullptr);
    EXPECT_EQ(victimObject->getComponent<engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(FighterScene::child(*victimObject, "deadAnim")->activeSelf());
    EXPECT_FALSE(FighterScene::child(*victimObject, "skin")->activeSelf());
    const auto sounds = r.scene.sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "play s_kill"), sounds.end());
    EXPECT_EQ(std::find(sounds.begin(), sounds.end(), "play s_death"), sounds.end()) << "only for the player";
}

TEST(FighterCombat, StreakGrowsWhileArmedAndStartsAgainAfterwards) {
    Ring r;
    Controll* player = r.fighter(engine::Vec3(0, 0, 0), false);
    std::vector<Controll*> victims;
    // At 6, 12 and 18 units, out of reach of the player, so the kills happen in the order of the
    // calls.
    for (int i = 0; i < 3; ++i) victims.push_back(r.fighter(engine::Vec3(6.0f * (i + 1), 0, 0), true));
    r.settle();
    r.arm(*player, "Knife");
    player->CollisionDo(&victims[0]->gameObject());
    EXPECT_EQ(r.streakText(), "x1 KILLS");
    r.arm(*player, "Knife"); // taken before the first runs out: the streak goes on
    player->CollisionDo(&victims[1]->gameObject());
    EXPECT_EQ(r.streakText(), "x2 KILLS");
    // Long enough for the second knife to run out, which ends the streak.
    r.scene.runFor(8.1f);
    EXPECT_FALSE(player->impostor);
    r.arm(*player, "Knife");
    player->CollisionDo(&victims[2]->gameObject());
    EXPECT_EQ(r.streakText(), "x1 KILLS");
    EXPECT_EQ(player->killCount, 3);
    // The rows were two kills and then one, so the longest is two while the total is three.
    EXPECT_EQ(player->killCountRowMax, 2);
}

TEST(FighterCombat, BotKillsPlayTheKillSoundButLeaveTheStreakLabel) {
    Ring r;
    Controll* bot = r.fighter(engine::Vec3(0, 0, 0), true);
    Controll* player = r.fighter(engine::Vec3(6, 0, 0), false);
    r.settle();
    r.arm(*bot, "Knife");
    r.scene.sounds();
    bot->CollisionDo(&player->gameObject());
    EXPECT_EQ(r.streakText(), "");
    const auto sounds = r.scene.sounds();
    // The whole list is compared, so the order counts: the kill sound first, then the victim's
    // steps stop and its death is heard.
    EXPECT_EQ(sounds, (std::vector<std::string>{"play s_kill", "stop s_steps", "play s_death"}));
    EXPECT_FALSE(player->wayCircle->activeSelf());
    EXPECT_FALSE(player->RefreshKiller->activeSelf());
    EXPECT_FALSE(player->RefreshSlash->activeSelf());
    // A hold time below zero makes the bot choose a new target at its next decision.
    EXPECT_EQ(bot->timerHoldTarget, -1.0f);
}

TEST(FighterCombat, DeathEntersTheVictimInTheResultsBeforeItIsCounted) {
    Ring r;
    GameManager* gm = r.scene.world().find(contract::arena::GameManager)->getComponent<GameManager>();
    Controll* bot = r.fighter(engine::Vec3(0, 0, 0), true);
    Controll* player = r.fighter(engine::Vec3(6, 0, 0), false);
    // Kept before the kill, because it can no longer be reached through the player's Controll
    // afterwards.
    engine::Animator* model = player->animator.get();
    r.settle();
    r.arm(*bot, "Knife");
    gm->countPlayersMax = 10;
    // Set by hand once the fighters are settled: five of ten are left when the player dies.
    // Counting the death first would give 10 * (10 - 4) + 50 = 110 gold instead of 100.
    gm->countPlayers = 5;
    bot->CollisionDo(&player->gameObject());
    EXPECT_FALSE(model->enabled()) << "entered in the results while it still had its behaviour";
    EXPECT_EQ(gm->goldEarn, 10 * (10 - 5) + 50) << "placed at the count before the death was counted";
    EXPECT_EQ(gm->countPlayers, 4);
}

TEST(FighterCombat, TwoKillersOnOneVictimInOneStep) {
    Ring r;
    Controll* first = r.fighter(engine::Vec3(-3, 0, 0), true);
    Controll* second = r.fighter(engine::Vec3(3, 0, 0), true);
    Controll* victim = r.fighter(engine::Vec3(0, 0, 4), true);
    r.settle();
    r.arm(*first, "Knife");
    r.arm(*second, "Knife");
    // Both contacts come before the next frame, while the victim's object still exists, so the
    // change of its tag alone has to stop the second kill.
    first->CollisionDo(&victim->gameObject());
    second->CollisionDo(&victim->gameObject());
    EXPECT_EQ(first->killCount, 1);
    EXPECT_EQ(second->killCount, 0) << "the victim's tag changed at once";
}

TEST(FighterCombat, GunTriggerKillsWhatEntersItWithTheGunsSoundAndEffect) {
    const struct {
        const char* gun;
        const char* sound;
        const char* effect;
    } cases[] = {
        {"Shotgun", "play s_shotgun", "Effect2"},
        {"Flamegun", "play s_flame", "Effect1"},
        {"Sawchain", "play s_chainsaw", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gun);
        Ring r;
        Controll* player = r.fighter(engine::Vec3(0, 0, 0), false);
        r.settle();
        r.arm(*player, c.gun);
        r.scene.run(1);
        // Drops the sounds of picking up the gun, so those found later come from the shot.
        r.scene.sounds();
        // In front of the gun, clear of the holder's body.
        engine::Ref<Controll> victim = r.scene.spawnFighter(engine::Vec3(0, 0, 2.0f), true);
        r.scene.run(3);
        ASSERT_FALSE(victim);
        EXPECT_EQ(player->killCount, 1);
        const auto sounds = r.scene.sounds();
        EXPECT_NE(std::find(sounds.begin(), sounds.end(), c.sound), sounds.end());
        if (c.effect) { EXPECT_EQ(r.copiesOf(c.effect), 1u); }
        EXPECT_EQ(player->weapon->getComponent<engine::Animation>()->timesPlayed, 0) << "no knife clip";
    }
}

TEST(FighterCombat, AfterAGunRunsOutBodyContactNeitherPushesNorKills) {
    Ring r;
    Controll* player = r.fighter(engine::Vec3(0, 0, 0), false);
    Controll* bot = r.fighter(engine::Vec3(6, 0, 0), true);
    r.settle();
    r.arm(*player, "Sawchain");
    r.scene.runFor(8.1f);
    ASSERT_FALSE(player->impostor);
    // The two bodies have a radius of 0.5 each, so 0.8 units are left between them, a gap the dash
    // can close.
    bot->transform().setPosition(player->transform().position() + engine::Vec3(0, 0, 1.8f));
    // Below zero there is no stun, so a push would show as a positive value.
    bot->stunTimer = -1.0f;
    r.scene.input->setPointer(true);
    r.scene.run(1);
    r.scene.input->setPointer(false);
    r.scene.runFor(0.3f);
    EXPECT_LT(bot->stunTimer, 0.0f) << "the dash did not push";
    EXPECT_EQ(player->killCount, 0);
}

} // namespace
