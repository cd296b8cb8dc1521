/*
 * Checks how a fighter runs, turns, dashes and waits out a stun. Some tests call MovePlayer
 * directly and read the body's velocity or heading; the others drive the scripted pointer and axes
 * and let frames pass, so that input handling, animator flags, mass and sounds are covered
 * together. PlayerInPlay supplies a settled player with an emptied sound record. Holding the
 * pointer runs the player, and releasing it asks for a stop, which also starts a dash if the
 * cooldown allows.
 */
#include "FighterScene.h"

#include "engine/components/Animator.h"
#include "engine/components/TrailRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "fighter/Controll.h"
#include "match/SceneContract.h"

#include <gtest/gtest.h>

#include <cmath>

using testing_support::FighterScene;

namespace {

bool flag(Controll& f, const char* name) { return f.animator->getBool(name); }
bool trailOn(Controll& f) { return f.effectSlash->getComponent<engine::TrailRenderer>()->emitting; }

struct PlayerInPlay {
    FighterScene scene;
    Controll* player = nullptr;
    PlayerInPlay() {
        scene.addManager(false);
        player = scene.spawnFighter(engine::Vec3(0, 0, 0), false);
        scene.run(1);
        FighterScene::startPlay(*player);
        scene.run(5); // settle on the floor
        // Reading the sounds also empties the record, so tests see only what was played after
        // set-up.
        scene.sounds();
    }
    void tap() {
        scene.input->setPointer(true);
        scene.run(1);
        scene.input->setPointer(false);
        scene.run(1);
    }
};

TEST(FighterMovement, MovePlayerScalesTheLongerPartToOneAndTurnsTowardsTheDirection) {
    // Run speed s = speed x step x 10 = 10 x 0.02 x 10 = 2.
    const struct {
        engine::Vec2 move;
        engine::Vec2 direction;
    } cases[] = {
        {{50, 20}, {1, 0.4f}},            // joystick (0.5, 0.2) times 100
        {{2, 0}, {1, 0}},                 // joystick (0.02, 0): full speed
        {{0.5f, 0.005f}, {0.5f, 0.005f}}, // within [-1, 1]: as it is
        {{100, 100}, {1, 1}},             // diagonal: sqrt 2 times as fast
        {{3, 6}, {0.5f, 1}},              // a bot's target (3, 0, 6) away
        {{-200, 50}, {-1, 0.25f}},
    };
    // A fresh scene for each case keeps the velocity and heading of one from leaking into the
    // next. For example (50, 20) is divided by its longer part, 50, to give (1, 0.4), and times 2
    // that is a velocity of (2, 0.8).
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move.x << ", " << c.move.y);
        PlayerInPlay p;
        // A vertical speed other than zero is set first, so that a MovePlayer which overwrote it
        // would be noticed.
        p.player->rb->setVelocity(engine::Vec3(0, -0.5f, 0));
        p.player->MovePlayer(c.move);
        const engine::Vec3 v = p.player->rb->velocity();
        EXPECT_NEAR(v.x, c.direction.x * 2.0f, 1e-4f);
        EXPECT_NEAR(v.z, c.direction.y * 2.0f, 1e-4f);
        EXPECT_EQ(v.y, -0.5f) << "the vertical velocity is kept";
    }
}

TEST(FighterMovement, TurningEasesTowardsTheHeadingTheShortWay) {
    PlayerInPlay p;
    p.player->MovePlayer(engine::Vec2(1, 0)); // wanted 90 degrees, a fifth of the way per call
    // One call covers a fifth of the remaining angle: 90 / 5 = 18.
    EXPECT_NEAR(p.player->transform().eulerAngles().y, 18.0f, 1e-3f);
    p.player->transform().setEulerAngles(engine::Vec3(0, 350, 0));
    p.player->MovePlayer(engine::Vec2(0.1f, 1)); // about 5.7 degrees: across 0, not back round
    const float heading = p.player->transform().eulerAngles().y;
    // The short way from 350 to 5.7 is 15.7 degrees, so one call ends near 353.1. Going the long
    // way round would end near 281 and fail here.
    EXPECT_TRUE(heading > 350.0f || heading < 1.0f) << heading;
}

TEST(FighterMovement, StickRunsThePlayerOnlyWhileTheFingerIsDown) {
    PlayerInPlay p;
    p.scene.input->setAxes(0.5f, 0.0f);
    p.scene.run(3);
    EXPECT_FALSE(flag(*p.player, contract::anim::Run)) << "no finger, no run";
    p.scene.input->setPointer(true);
    p.scene.run(40);
    EXPECT_TRUE(flag(*p.player, contract::anim::Run));
    // The stick's (0.5, 0) is scaled up to full speed 2, so 40 frames of 0.02 s cover about 1.6
    // units; the bound of 1 leaves some slack.
    EXPECT_GT(p.player->transform().position().x, 1.0f);
    const auto sounds = p.scene.sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "play s_steps"), 1) << "the step loop starts once";
}

TEST(FighterMovement, ReleaseStopsTheRunAndDashesThenTheBodySlidesToAStop) {
    PlayerInPlay p;
    p.scene.input->setAxes(0.0f, 1.0f);
    p.scene.input->setPointer(true);
    p.scene.run(30);
    // Drops the sounds of the run, so that the exact list compared below holds only those of the
    // release frame.
    p.scene.sounds();
    const float zBefore = p.player->transform().position().z;
    p.scene.input->setPointer(false);
    p.scene.run(1);
    EXPECT_FALSE(flag(*p.player, contract::anim::Run));
    EXPECT_TRUE(flag(*p.player, contract::anim::Attack));
    EXPECT_TRUE(trailOn(*p.player));
    EXPECT_EQ(p.player->rb->mass, 10.0f);
    // The whole list is compared, so order and repeats count: the step loop is stopped both before
    // and after the slide sound starts.
    EXPECT_EQ(p.scene.sounds(), (std::vector<std::string>{"stop s_steps", "play s_slide", "stop s_steps"}));

    // 0.34 s is 17 frames, two more than the 0.3 s a dash lasts, so flag, trail, mass and
    // attackMove must be back at their resting values.
    p.scene.runFor(FighterScene::kAttackMoveMax + 0.04f);
    EXPECT_FALSE(flag(*p.player, contract::anim::Attack));
    EXPECT_FALSE(trailOn(*p.player));
    EXPECT_EQ(p.player->rb->mass, 2.0f);
    EXPECT_EQ(p.player->attackMove, FighterScene::kAttackMoveMax);
    // The dash carries the fighter along its facing on top of the slide.
    EXPECT_GT(p.player->transform().position().z - zBefore, 1.2f);

    p.scene.runFor(1.0f);
    EXPECT_LT(glm::length(p.player->rb->velocity()), 0.05f) << "drag stops the slide";
}

TEST(FighterMovement, DashWaitsForItsCooldown) {
    PlayerInPlay p;
    // The release frame of this tap starts the cooldown of 2 s that the later taps are measured
    // against.
    p.tap();
    EXPECT_GT(p.player->am_temp, 0.0f) << "the first dash is allowed at once";
    p.scene.runFor(1.0f);
    p.scene.sounds();
    p.tap();
    // This tap is released 52 frames, or 1.04 s, after the first dash began. By then that dash is
    // long over, so a positive am_temp could only come from a new one.
    EXPECT_LT(p.player->am_temp, 0.0f) << "a tap within the cooldown only stops the run";
    EXPECT_FALSE(flag(*p.player, contract::anim::Attack));
    EXPECT_EQ(p.player->rb->mass, 2.0f);
    const auto sounds = p.scene.sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "play s_slide"), 0);
    p.scene.runFor(1.0f);
    // Its release comes 104 frames after the first one, or 2.08 s, just past the cooldown of 2 s.
    p.tap();
    EXPECT_GT(p.player->am_temp, 0.0f) << "more than attackDelay after the first dash began";
}

TEST(FighterMovement, StunnedFighterTakesNoInputAndItsStopRequestWaits) {
    PlayerInPlay p;
    p.player->stunTimer = 0.5f;
    p.scene.input->setAxes(1.0f, 0.0f);
    p.scene.input->setPointer(true);
    p.scene.run(10);
    EXPECT_FALSE(flag(*p.player, contract::anim::Run));
    EXPECT_NEAR(p.player->transform().position().x, 0.0f, 0.05f);
    p.scene.input->setPointer(false);
    // Only 12 frames, or 0.24 s, of the 0.5 s stun have passed here, so the release is recorded in
    // stopMove but not acted on.
    p.scene.run(2);
    EXPECT_TRUE(p.player->stopMove) << "held while stunned";
    EXPECT_LT(p.player->am_temp, 0.0f);
    p.scene.runFor(0.4f);
    EXPECT_FALSE(p.player->stopMove);
    // 0.64 s have passed since the stun was set, so the dash is at most about 0.14 s old. That is
    // within its 0.3 s, which is why am_temp can still be read as positive; a much longer wait
    // would miss it.
    EXPECT_GT(p.player->am_temp, 0.0f) << "the first unstunned step stops and dashes";
}

} // namespace
