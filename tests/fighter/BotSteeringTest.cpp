/*
 * Puts bots on an open floor with waypoints, walls, items and other fighters, and checks where
 * they head and for how long they hold a target. Most tests set the bot's target and timers by
 * hand, run a single frame and read back what the bot chose; the others run for many frames and
 * watch its movement. A timer below zero is due, so a test starts a decision by setting one
 * negative and holds one off by setting it high. Choices are partly random, so the checks are on
 * ranges and on outcomes seen at least once.
 */
#include "FighterScene.h"

#include "engine/physics/Rigidbody.h"
#include "fighter/Controll.h"
#include "match/SceneContract.h"

#include <gtest/gtest.h>

#include <set>

using testing_support::FighterScene;

namespace {

// A scene with a manager outside the menu, to which the tests add what the bot should see.
// Waypoints are placed before the bot that should know them.
struct Field {
    FighterScene scene;
    Field() { scene.addManager(false); }
    Controll* bot(const engine::Vec3& at) {
        Controll* f = scene.spawnFighter(at, true);
        // A frame passes between spawning and play, so the fighter has gone through its first
        // frame before play is switched on.
        scene.run(1);
        FighterScene::startPlay(*f);
        return f;
    }
    /// One frame in which the bot scans, with a hold time that asks for no new target.
    void scanFrame(Controll& b, float hold = 1.0f) {
        // Just below zero makes the scan due in the next frame. The default hold of one second
        // outlasts that frame, so a change of target comes from the scan and not from a hold that
        // ran out.
        b.timerRaycast = -0.01f;
        b.timerHoldTarget = hold;
        scene.run(1);
    }
    engine::GameObject* wallBefore(const engine::Vec3& pivotGround) {
        // A wall one and a half units from the origin, across the way to the pivot.
        const engine::Vec3 way = glm::normalize(pivotGround);
        // The way turned by a quarter in the ground plane. For a pivot at (0, 0, 6) the way is (0,
        // 0, 1) and this is (1, 0, 0), so the wall stands at (0, 1.5, 1.5) and measures 4 by 3 by
        // 0.4. The box stays aligned to the axes, so it is thin only for pivots that lie on an
        // axis; the pivot must not be the origin.
        const engine::Vec3 across(way.z, 0.0f, -way.x);
        engine::GameObject* w = scene.wall(way * 1.5f + engine::Vec3(0, 1.5f, 0),
                                           glm::abs(across) * 4.0f + glm::abs(way) * 0.4f + engine::Vec3(0, 3, 0));
        return w;
    }
};

TEST(BotSteering, BotWalksFromWaypointToWaypoint) {
    Field f;
    const engine::Vec3 points[] = {{4, 0, 0}, {-4, 0, 0}, {0, 0, 4}};
    std::vector<engine::GameObject*> pivots;
    for (const auto& p : points) pivots.push_back(f.scene.pivot(p));
    Controll* bot = f.bot(engine::Vec3(0, 0, -2));
    std::set<engine::GameObject*> reached;
    // 1500 frames of 0.02 s are 30 s of play.
    for (int i = 0; i < 1500; ++i) {
        f.scene.run(1);
        for (engine::GameObject* p : pivots)
            if (glm::distance(p->transform().position(), bot->transform().position()) < 1.2f) reached.insert(p);
    }
    // The set ignores repeated visits, so two entries mean that the bot went on from one waypoint
    // to another.
    EXPECT_GE(reached.size(), 2u);
}

TEST(BotSteering, BotHeadsForItsTargetAndPicksANewOneOnArrival) {
    Field f;
    engine::GameObject* far = f.scene.pivot(engine::Vec3(0, 0, 8));
    Controll* bot = f.bot(engine::Vec3(0, 0, 0));
    bot->botTarget = far;
    // Longer than the ten frames run below, so the target set by hand is not replaced on the way.
    bot->timerHoldTarget = 5.0f;
    bot->slashTimer = 50.0f;
    f.scene.run(10);
    EXPECT_GT(bot->rb->velocity().z, 1.5f);
    EXPECT_NEAR(bot->rb->velocity().x, 0.0f, 0.05f);

    bot->transform().setPosition(far->transform().position() + engine::Vec3(0.5f, 0, 0));
    bot->timerHoldTarget = 5.0f;
    f.scene.run(1);
    EXPECT_GE(bot->timerHoldTarget, 0.7f - 0.03f) << "arrived: a new hold time was drawn";
    EXPECT_LE(bot->timerHoldTarget, 8.0f);
}

TEST(BotSteering, WallTestSwitchesToAPivotWhoseWayIsFree) {
    Field f;
    engine::GameObject* blocked = f.scene.pivot(engine::Vec3(0, 0, 6));
    engine::GameObject* free = f.scene.pivot(engine::Vec3(6, 0, 0));
    f.wallBefore(engine::Vec3(0, 0, 6));
    Controll* bot = f.bot(engine::Vec3(0, 0, 0));
    bot->botTarget = blocked;
    // The hold of 5 s lies outside the range checked below, so a value between 0.8 and 2 shows
    // that the scan drew a new one. The 0.03 allows for a frame of 0.02 s already counted down.
    f.scanFrame(*bot, 5.0f);
    EXPECT_EQ(bot->botTarget.get(), free);
    EXPECT_GE(bot->timerHoldTarget, 0.8f - 0.03f);
    EXPECT_LE(bot->timerHoldTarget, 2.0f);
    EXPECT_NEAR(bot->timerRaycast, 0.3f, 1e-6f) << "the next scan in 0.3 s";
}

TEST(BotSteering, WhenEveryWayIsWalledTheBotKeepsTheLastPickForAShortHold) {
    Field f;
    const engine::Vec3 points[] = {{0, 0, 6}, {6, 0, 0}};
    for (const auto& p : points) {
        f.scene.pivot(p);
        f.wallBefore(p);
    }
    Controll* bot = f.bot(engine::Vec3(0, 0, 0));
    bot->botTarget = bot->pivots[0];
    f.scanFrame(*bot, 5.0f);
    ASSERT_TRUE(bot->botTarget);
    // Which of the two pivots is kept is left open, since both ways are blocked.
    EXPECT_EQ(bot->botTarget->tag(), contract::tag::Pivot);
    EXPECT_GE(bot->timerHoldTarget, 0.8f - 0.03f);
    EXPECT_LE(bot->timerHoldTarget, 2.0f);
}

TEST(BotSteering, ItemScanTakesNearItemsUnlessAnArmedFighterIsAbout) {
    const struct {
        float itemDistance;
        bool armedAbout;
        bool targeted;
    } cases[] = {{5.0f, false, true}, {6.0f, false, false}, {5.0f, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.itemDistance << (c.armedAbout ? " armed about" : ""));
        Field f;
        // Gives the bot a waypoint as its first target, well away from the item and from the other
        // fighter.
        f.scene.pivot(engine::Vec3(-8, 0, -8));
        Controll* bot = f.bot(engine::Vec3(0, 0, 0));
        // The tag alone makes this fighter count as armed; it holds no weapon.
        if (c.armedAbout) f.bot(engine::Vec3(-6, 0, 6))->gameObject().setTag(contract::tag::Enemy);
        // Taken at 5 units and ignored at 6, so the limit of the item scan lies between these two.
        engine::GameObject* item = f.scene.item("Speed", engine::Vec3(c.itemDistance, 0, 0));
        bot->botTarget = bot->pivots[0];
        f.scanFrame(*bot, 5.0f);
        EXPECT_EQ(bot->botTarget.get() == item, c.targeted);
        if (c.armedAbout) {
            EXPECT_GE(bot->timerHoldTarget, 0.5f - 0.03f) << "an armed fighter cuts the hold time";
            EXPECT_LE(bot->timerHoldTarget, 1.2f);
        }
    }
}

TEST(BotSteering, ArmedBotSometimesChasesTheNearestUnarmedFighter) {
    Field f;
    f.scene.pivot(engine::Vec3(-8, 0, -8));
    Controll* bot = f.bot(engine::Vec3(0, 0, 0));
    Controll* near = f.bot(engine::Vec3(5, 0, 0));
    f.bot(engine::Vec3(-9, 0, 0));
    bot->gameObject().setTag(contract::tag::Enemy);
    int chases = 0;
    int walks = 0;
    for (int i = 0; i < 60; ++i) {
        // The state is set again before each draw: the weapon has time left, the hold has run out
        // so a target is chosen, and the scan is not due. Both fighters go back to their places,
        // which keeps the one at 5 units nearer than the one at 9.
        bot->iAttack = 5.0f;
        bot->timerHoldTarget = -1.0f;
        bot->timerRaycast = 1.0f;
        bot->transform().setPosition(engine::Vec3(0, 1.5f, 0));
        near->transform().setPosition(engine::Vec3(5, 1.5f, 0));
        f.scene.run(1);
        EXPECT_GE(bot->timerHoldTarget, 0.5f - 0.03f) << "an armed bot holds its target for a short time";
        EXPECT_LE(bot->timerHoldTarget, 2.0f);
        if (bot->attackRandom == 1) {
            ++chases;
            EXPECT_EQ(bot->botTarget.get(), &near->gameObject());
        } else {
            ++walks;
            EXPECT_EQ(bot->botTarget->tag(), contract::tag::Pivot);
        }
    }
    EXPECT_GT(chases, 0);
    EXPECT_GT(walks, 0);
}

TEST(BotSteering, BotWithoutWaypointsStandsStill) {
    Field f;
    Controll* bot = f.bot(engine::Vec3(0, 0, 0));
    f.scene.runFor(3.0f);
    EXPECT_FALSE(bot->botTarget);
    EXPECT_LT(glm::length(bot->rb->velocity()), 0.05f);
}

TEST(BotSteering, BotDashesAtRandomIntervals) {
    Field f;
    f.scene.pivot(engine::Vec3(10, 0, 0));
    f.scene.pivot(engine::Vec3(-10, 0, 0));
    Controll* bot = f.bot(engine::Vec3(0, 0, 0));
    int dashes = 0;
    for (int i = 0; i < 1500; ++i) {
        const float before = bot->am_temp;
        f.scene.run(1);
        // Counts a dash in the frame in which am_temp goes from below zero to above it, so a dash
        // that lasts many frames counts once.
        dashes += before < 0.0f && bot->am_temp > 0.0f;
        if (bot->am_temp > 0.0f) {
            EXPECT_EQ(bot->rb->mass, 10.0f);
        } else if (dashes > 0) {
            EXPECT_EQ(bot->rb->mass, 1.0f) << "a bot's mass once its first dash has ended";
        }
    }
    // With at most 10 s between dashes, 30 s hold about three, so two leaves some room.
    EXPECT_GE(dashes, 2) << "a dash every 0.5 to 10 s while unarmed";
}

} // namespace
