// Bullet physics behind a real World: falling, resting and pushing bodies, triggers, rays by layer, code
// taking over poses and velocities, and colliders leaving the simulation and coming back.
#include "PhysicsScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <tuple>

using engine::GameObject;
using engine::Layers;
using engine::Rigidbody;
using engine::Vec3;
using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing_support::PhysicsProbe;
using testing_support::PhysicsScene;
using Kind = PhysicsProbe::Kind;

namespace {

/// What a probe heard, as "touch Floor", "enter Zone", "stay Zone".
std::vector<std::string> summary(const std::vector<PhysicsProbe::Heard>& heard) {
    std::vector<std::string> out;
    // Frames, points and normals are left out, so a test that cares about timing first narrows the
    // list with since().
    for (const auto& h : heard)
        out.push_back(std::string(h.kind == Kind::Touch   ? "touch "
                                  : h.kind == Kind::Enter ? "enter "
                                                          : "stay ") +
                      h.other);
    return out;
}

Rigidbody* bodyOf(GameObject* o) { return o->getComponent<Rigidbody>(); }

TEST(BulletPhysicsTest, FallingBallLandsOnTheFloorAndRestsTouchingItEveryStep) {
    PhysicsScene s;
    GameObject* floor = s.floor();
    GameObject* ball = s.ball("Ball", {0, 3, 0}, true);
    PhysicsProbe* floorHears = s.probe(floor);
    PhysicsProbe* ballHears = s.probe(ball);

    // Twenty steps of 1/60 s drop the ball by about 0.57, so it is clearly falling but still far
    // above the floor, and no touch may have been reported yet.
    s.run(20);
    EXPECT_LT(ball->transform().position().y, 2.7f);
    EXPECT_TRUE(ballHears->heard.empty());
    EXPECT_TRUE(floorHears->heard.empty());

    // Landing takes about 0.64 s, so by step 240 the ball has rested for over three seconds. A
    // body put to sleep must still be reported as touching.
    s.run(220); // past the two seconds after which Bullet lets a body at rest sleep
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.02f);
    EXPECT_NEAR(glm::length(bodyOf(ball)->velocity()), 0.0f, 0.05f);
    // since() gives what came after the named frame, so this covers the last 30 frames and the
    // first entry belongs to from + 1.
    const std::int64_t from = s.frame() - 30;
    // The same contact is heard from both sides with opposite normals: up for the ball and down
    // for the floor. The contact point lies at height 0.5, the floor's top and the ball's
    // underside.
    for (auto [probe, other, up] : {std::tuple{ballHears, "Floor", 1.0f}, std::tuple{floorHears, "Ball", -1.0f}}) {
        SCOPED_TRACE(other);
        const auto heard = probe->since(from);
        ASSERT_EQ(heard.size(), 30u);
        for (std::size_t i = 0; i < heard.size(); ++i) {
            EXPECT_EQ(heard[i].frame, from + 1 + static_cast<std::int64_t>(i));
            EXPECT_EQ(heard[i].kind, Kind::Touch);
            EXPECT_EQ(heard[i].other, other);
            EXPECT_NEAR(heard[i].normal.y, up, 1e-3f); // from the other side towards the hearer
            EXPECT_NEAR(heard[i].point.y, 0.5f, 0.02f);
        }
    }
}

TEST(BulletPhysicsTest, BodiesPushedTogetherBothHearTheTouchingColliderAndBody) {
    PhysicsScene s;
    GameObject* a = s.ball("A", {-2, 0, 0}, false);
    GameObject* b = s.ball("B", {2, 0, 0}, false);
    // B meets A with a child collider, a part of B's body, spanning x 0.75 to 1.25.
    GameObject* bumper = s.object("Bumper", {-1, 0, 0}, b);
    const engine::BoxCollider* bumperBox = s.box(bumper, Vec3(0.5f));
    PhysicsProbe* aHears = s.probe(a);
    PhysicsProbe* bHears = s.probe(b);

    // The velocities are set again before every step because the contact would otherwise stop the
    // bodies. The gap of 2.25 closes at 2 per second, so they meet after about 68 steps and are
    // still pressed together at the end.
    for (int i = 0; i < 100; ++i) {
        bodyOf(a)->setVelocity({1, 0, 0});
        bodyOf(b)->setVelocity({-1, 0, 0});
        s.run(1);
    }
    const std::int64_t from = s.frame() - 10;
    const auto heardByA = aHears->since(from);
    ASSERT_EQ(heardByA.size(), 10u);
    for (const auto& h : heardByA) {
        EXPECT_EQ(h.other, "Bumper");
        // The collider named is the child's box, while the body named is the parent's: A touches
        // the part, but it is B that moves.
        EXPECT_EQ(h.collider, bumperBox);
        EXPECT_EQ(h.rigidbody, bodyOf(b));
        EXPECT_NEAR(h.normal.x, -1.0f, 1e-3f);
    }
    const auto heardByB = bHears->since(from);
    // The probe sits on B and not on the bumper, so a touch on a child collider must reach the
    // object that holds the body.
    ASSERT_EQ(heardByB.size(), 10u);
    for (const auto& h : heardByB) {
        EXPECT_EQ(h.other, "A");
        EXPECT_EQ(h.collider, a->getComponent<engine::SphereCollider>());
        EXPECT_EQ(h.rigidbody, bodyOf(a));
        EXPECT_NEAR(h.normal.x, 1.0f, 1e-3f);
    }
}

TEST(BulletPhysicsTest, TouchesComeInTheOrderTheCollidersWereMade) {
    PhysicsScene s;
    PhysicsProbe* floorHears = s.probe(s.floor());
    // C is made first but stands furthest along x and comes last by name, so the expected order
    // can come neither from positions nor from names.
    GameObject* c = s.ball("C", {4, 1, 0}, true);
    s.ball("A", {-4, 1, 0}, true);
    s.ball("B", {0, 1, 0}, true);
    // Out of the world and back in: C keeps its place in the order.
    s.run(2);
    c->setActive(false);
    s.run(2);
    c->setActive(true);
    s.run(3);
    // Two steps are compared, so the order has to hold from one step to the next and not just
    // once.
    EXPECT_THAT(summary(floorHears->since(s.frame() - 2)),
                ElementsAre("touch C", "touch A", "touch B", "touch C", "touch A", "touch B"));
}

TEST(BulletPhysicsTest, TriggerHearsEnterOnceThenStayEachStepOfTheOverlap) {
    PhysicsScene s;
    GameObject* zone = s.object("Zone", {0, 0, 0});
    s.box(zone, Vec3(1), true);
    GameObject* ball = s.ball("Ball", {-2, 0, 0}, false);
    PhysicsProbe* zoneHears = s.probe(zone);
    PhysicsProbe* ballHears = s.probe(ball);
    bodyOf(ball)->setVelocity({3, 0, 0});

    // The zone reaches 0.5 to each side and so does the ball, so they overlap while the ball's
    // centre is between -1 and 1. At 3 / 60 = 0.05 per step that is 40 steps, or 41 counting both
    // ends.
    s.run(80); // through the zone (x from -1 to 1, about 41 steps) and out again
    // A trigger reports the ball without slowing it.
    EXPECT_NEAR(bodyOf(ball)->velocity().x, 3.0f, 1e-4f);
    for (auto [probe, other] : {std::pair{zoneHears, "Ball"}, std::pair{ballHears, "Zone"}}) {
        SCOPED_TRACE(other);
        const auto& heard = probe->heard;
        ASSERT_FALSE(heard.empty());
        EXPECT_NEAR(static_cast<double>(heard.size()), 41.0, 2.0);
        EXPECT_EQ(heard.front().kind, Kind::Enter);
        // After the single enter there must be one stay for each following frame, with no gap and
        // no frame reported twice.
        for (std::size_t i = 1; i < heard.size(); ++i) {
            EXPECT_EQ(heard[i].kind, Kind::Stay);
            EXPECT_EQ(heard[i].frame, heard.front().frame + static_cast<std::int64_t>(i));
        }
        EXPECT_THAT(heard, Each(Field(&PhysicsProbe::Heard::other, other)));
    }

    // A new overlap starts with a new enter.
    ball->transform().setPosition({0, 0, 0});
    bodyOf(ball)->setVelocity(Vec3(0));
    const std::int64_t before = s.frame();
    s.run(3);
    EXPECT_THAT(summary(zoneHears->since(before)), ElementsAre("enter Ball", "stay Ball", "stay Ball"));
}

TEST(BulletPhysicsTest, TriggerOnAChildOfABodyMovesWithItAndIgnoresItsOwnBody) {
    PhysicsScene s;
    GameObject* carrier = s.ball("Carrier", {0, 0, 0}, false);
    GameObject* sensor = s.object("Sensor", {1, 0, 0}, carrier);
    s.sphere(sensor, 0.6f, true); // overlaps the carrier's own sphere
    s.box(s.object("Post", {6, 0, 0}), Vec3(1));
    PhysicsProbe* sensorHears = s.probe(sensor);
    bodyOf(carrier)->setVelocity({3, 0, 0});

    // Stops at the first report, so the carrier's position below is from the step in which the
    // overlap began, at most about one step of 0.05 late. Some 78 steps are needed, and the limit
    // of 120 ends the loop if nothing is ever heard.
    for (int i = 0; i < 120 && sensorHears->heard.empty(); ++i) s.run(1);
    ASSERT_FALSE(sensorHears->heard.empty());
    // The sensor overlaps its own carrier from the first step, so a report about it would come
    // before the post and make this list differ.
    EXPECT_THAT(summary(sensorHears->heard), ElementsAre("enter Post"));
    // The sensor's front (carrier + 1.6) reaches the post's face at x = 5.5.
    EXPECT_NEAR(carrier->transform().position().x, 3.9f, 0.1f);
}

TEST(BulletPhysicsTest, DisabledBehavioursStillHearTouchesAndTriggers) {
    PhysicsScene s;
    GameObject* floor = s.floor();
    GameObject* ball = s.ball("Ball", {0, 1, 0}, true);
    GameObject* zone = s.object("Zone", {0, 1, 0});
    s.box(zone, Vec3(2), true); // overlaps the floor too, but still scenery never reports to itself
    PhysicsProbe* floorHears = s.probe(floor);
    PhysicsProbe* ballHears = s.probe(ball);
    PhysicsProbe* zoneHears = s.probe(zone);
    // Disabling the probes must not silence them: touches and triggers reach a behaviour whether
    // or not it is enabled.
    for (PhysicsProbe* p : {floorHears, ballHears, zoneHears}) p->setEnabled(false);

    s.run(2);
    EXPECT_THAT(summary(floorHears->heard), ElementsAre("touch Ball", "touch Ball"));
    // Within a step the ball hears its touch before its trigger. The zone is new in the first step
    // and already known in the second.
    EXPECT_THAT(summary(ballHears->heard), ElementsAre("touch Floor", "enter Zone", "touch Floor", "stay Zone"));
    EXPECT_THAT(summary(zoneHears->heard), ElementsAre("enter Ball", "stay Ball"));
}

// Which kinds of neighbours report to each other when they overlap.
enum class Side { Scenery, SceneryTrigger, Dynamic, Kinematic, BodyTrigger };

GameObject* make(PhysicsScene& s, Side side, const std::string& name, const Vec3& at) {
    GameObject* o = s.object(name, at);
    s.box(o, Vec3(1), side == Side::SceneryTrigger || side == Side::BodyTrigger);
    // A body's trigger is carried by a kinematic body, so the rows that use one cover triggers
    // without any dynamic body. None of the bodies has gravity, so they stay where they are put.
    if (side == Side::Dynamic || side == Side::Kinematic || side == Side::BodyTrigger)
        s.body(o, false)->isKinematic = side != Side::Dynamic;
    return o;
}

// Two solid colliders report when at least one belongs to a dynamic body. As soon as one of the
// pair is a trigger, any body is enough, even a kinematic one. Pairs without a body stay silent,
// which keeps still scenery from reporting to itself.
TEST(BulletPhysicsTest, OverlapsReportWhenABodyIsInvolved) {
    struct Case {
        const char* name;
        Side a, b;
        bool heard;
    };
    const Case cases[] = {
        {"scenery and dynamic body", Side::Scenery, Side::Dynamic, true},
        {"two dynamic bodies", Side::Dynamic, Side::Dynamic, true},
        {"dynamic and kinematic bodies", Side::Dynamic, Side::Kinematic, true},
        {"scenery and kinematic body", Side::Scenery, Side::Kinematic, false},
        {"two kinematic bodies", Side::Kinematic, Side::Kinematic, false},
        {"two pieces of scenery", Side::Scenery, Side::Scenery, false},
        {"scenery trigger and dynamic body", Side::SceneryTrigger, Side::Dynamic, true},
        {"scenery trigger and kinematic body", Side::SceneryTrigger, Side::Kinematic, true},
        {"scenery trigger and a body's trigger", Side::SceneryTrigger, Side::BodyTrigger, true},
        {"a body's trigger and scenery", Side::BodyTrigger, Side::Scenery, true},
        {"two bodies' triggers", Side::BodyTrigger, Side::BodyTrigger, true},
        {"scenery trigger and scenery", Side::SceneryTrigger, Side::Scenery, false},
        {"two scenery triggers", Side::SceneryTrigger, Side::SceneryTrigger, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        PhysicsProbe* aHears = s.probe(make(s, c.a, "A", {0, 0, 0}));
        // The boxes are 1 wide and their centres are 0.5 apart, so they overlap by half from the
        // first step.
        PhysicsProbe* bHears = s.probe(make(s, c.b, "B", {0.5f, 0, 0}));
        s.run(2);
        // Both sides are checked, since a pair must be reported to both or to neither.
        EXPECT_EQ(!aHears->heard.empty(), c.heard);
        EXPECT_EQ(!bHears->heard.empty(), c.heard);
        EXPECT_THAT(aHears->heard, Each(Field(&PhysicsProbe::Heard::other, "B")));
    }
}

TEST(BulletPhysicsTest, RayHitsTheNearestSolidColliderOnTheMaskedLayers) {
    PhysicsScene s;
    // The layer is looked up by name and turned into a bit mask. A ray meets only colliders whose
    // layer's bit is set.
    const std::uint32_t wall = Layers::mask(Layers::fromName("Wall"));
    // Lane z = 0: a trigger (x 0.8 to 1.2, Wall layer), a crate (1.5 to 2.5), a wall (4.5 to 5.5).
    GameObject* mist = s.object("Mist", {1, 0, 0});
    s.box(mist, {0.4f, 1, 1}, true);
    mist->setLayer(Layers::fromName("Wall"));
    s.box(s.object("Crate", {2, 0, 0}), Vec3(1));
    GameObject* wallObject = s.object("Wall", {5, 0, 0});
    s.box(wallObject, Vec3(1));
    wallObject->setLayer(Layers::fromName("Wall"));
    // Lane z = 3: a body whose child on the Wall layer (2.75 to 3.25) is in front of its sphere (3.5 to 4.5).
    GameObject* robot = s.ball("Robot", {4, 0, 3}, false);
    GameObject* shield = s.object("Shield", {-1, 0, 0}, robot);
    s.box(shield, Vec3(0.5f));
    shield->setLayer(Layers::fromName("Wall"));
    // Lane z = 6: a unit box moved off its centre and scaled by 2 (3 to 5).
    GameObject* big = s.object("Big", {5, 0, 6});
    // The scale applies to the offset as well as to the size: the centre moves by -0.5 * 2 = -1 to
    // x = 4 and the half width becomes 1, so the front face is at 3.
    big->transform().setLocalScale(Vec3(2));
    s.box(big, Vec3(1))->center = {-0.5f, 0, 0};
    // Lane z = 9: a capsule lying along x (3.5 to 6.5).
    s.capsule(s.object("Log", {5, 0, 9}), 0.5f, 3.0f, 0);
    s.run(1);

    struct Case {
        const char* name;
        Vec3 origin;
        Vec3 direction;
        float maxDistance;
        std::uint32_t mask;
        const char* hits; ///< nullptr: no hit
        float distance;
    };
    const Case cases[] = {
        {"every layer: the crate, not the trigger", {0, 0, 0}, {1, 0, 0}, 10, Layers::kAll, "Crate", 1.5f},
        {"the wall mask passes the crate", {0, 0, 0}, {1, 0, 0}, 10, wall, "Wall", 4.5f},
        {"a wall beyond the ray's length", {0, 0, 0}, {1, 0, 0}, 4, wall, nullptr, 0},
        {"a direction of any length", {0, 0, 0}, {3, 0, 0}, 10, Layers::kAll, "Crate", 1.5f},
        {"nothing that way", {0, 0, 0}, {-1, 0, 0}, 10, Layers::kAll, nullptr, 0},
        {"a body's child on the wall layer", {0, 0, 3}, {1, 0, 0}, 10, wall, "Shield", 2.75f},
        {"other layers pass that child", {0, 0, 3}, {1, 0, 0}, 10, Layers::mask(0), "Robot", 3.5f},
        {"a scaled box off its centre", {0, 0, 6}, {1, 0, 0}, 10, Layers::kAll, "Big", 3.0f},
        {"a capsule along x", {0, 0, 9}, {1, 0, 0}, 10, Layers::kAll, "Log", 3.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = s.ray(c.origin, c.direction, c.maxDistance, c.mask);
        if (!c.hits) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->gameObject().name(), c.hits);
        EXPECT_NEAR(hit->distance, c.distance, 0.01f);
        // The point is worked out from the normalised direction. With the direction (3, 0, 0) the
        // crate must still be hit at distance 1.5, not 0.5, so distances are in world units
        // whatever the length given.
        EXPECT_NEAR(glm::distance(hit->point, c.origin + glm::normalize(c.direction) * c.distance), 0.0f, 0.01f);
        // Each ray that hits travels along +x and meets its target head on, so the surface normal
        // points straight back along -x.
        EXPECT_NEAR(glm::distance(hit->normal, Vec3(-1, 0, 0)), 0.0f, 0.01f);
    }
}

TEST(BulletPhysicsTest, PoseSetByCodeMovesTheBodyAndKeepsItsVelocity) {
    PhysicsScene s;
    GameObject* ball = s.ball("Ball", {0, 0, 0}, false);
    bodyOf(ball)->setVelocity({1, 0, 0});
    s.run(30);
    EXPECT_NEAR(ball->transform().position().x, 0.5f, 1e-3f);

    const engine::Quat turned = engine::quatFromEuler({0, 90, 0});
    // The new pose is given while the body is moving. The next step must start from it and still
    // add the old velocity of 1 per second, which gives x = 1/60.
    ball->transform().setPosition({0, 5, 0});
    ball->transform().setRotation(turned);
    s.run(1);
    EXPECT_NEAR(glm::distance(ball->transform().position(), Vec3(1.0f / 60, 5, 0)), 0.0f, 1e-4f);
    // A quaternion and its negative describe the same rotation, so the sign of the product is
    // ignored.
    EXPECT_NEAR(std::abs(glm::dot(ball->transform().rotation(), turned)), 1.0f, 1e-5f);
    EXPECT_NEAR(bodyOf(ball)->velocity().x, 1.0f, 1e-4f);
    // Rays find it at its new place only.
    const auto down = s.ray({0, 10, 0}, {0, -1, 0}, 20);
    ASSERT_TRUE(down.has_value());
    EXPECT_NEAR(down->distance, 4.5f, 0.02f);
    // This ray runs through the place where the ball was before the move, and must find nothing
    // there.
    EXPECT_FALSE(s.ray({-5, 0, 0}, {1, 0, 0}, 10).has_value());
}

TEST(BulletPhysicsTest, ShortMovesByCodeStopAtStillSceneryLongOnesJump) {
    // A dash pushes a body along by code a little every step; it must stop at a wall rather than pass
    // through it, and it must be able to leave the wall again. A long move is a jump and ignores walls.
    PhysicsScene s;
    GameObject* wall = s.object("Wall", {3, 0, 0});
    s.box(wall, {1, 4, 4});
    GameObject* ball = s.ball("Ball", {0, 0, 0}, false);
    // Forty moves of 0.3 add up to 12, far beyond the wall. Its face is at x = 2.5 and the ball's
    // radius is 0.5, so the centre must stop at 2.0.
    for (int i = 0; i < 40; ++i) {
        ball->transform().setPosition(ball->transform().position() + Vec3(0.3f, 0, 0));
        s.run(1);
    }
    EXPECT_NEAR(ball->transform().position().x, 2.0f, 0.03f) << "stops with its surface at the wall's face";

    // The ball is still in contact with the wall here, so a rule that blocked every short move
    // near a wall would trap it.
    ball->transform().setPosition(ball->transform().position() - Vec3(0.3f, 0, 0));
    s.run(1);
    EXPECT_NEAR(ball->transform().position().x, 1.7f, 0.03f) << "moves away from the wall it touches";

    // From 1.7 this is a move of 4.3 in one step, long enough to count as a jump.
    ball->transform().setPosition({6, 0, 0});
    s.run(1);
    EXPECT_NEAR(ball->transform().position().x, 6.0f, 1e-3f) << "a jump past the wall lands where asked";
}

TEST(BulletPhysicsTest, BodyBackFromInactiveStartsAtRestWhereItsObjectIs) {
    PhysicsScene s;
    GameObject* ball = s.ball("Ball", {0, 0, 0}, false);
    bodyOf(ball)->setVelocity({2, 0, 0});
    s.run(10);
    ball->setActive(false);
    s.run(1);
    // The position is changed while the object is inactive, so on its return the body must take
    // the pose from the object and not from where it last was in the simulation.
    ball->transform().setPosition({0, 0, 5});
    ball->setActive(true);
    s.run(10);
    // With neither gravity nor the old velocity of 2 the body must not move in ten steps, so the
    // position is compared exactly.
    EXPECT_EQ(ball->transform().position(), Vec3(0, 0, 5));
    EXPECT_EQ(bodyOf(ball)->velocity(), Vec3(0));
}

TEST(BulletPhysicsTest, VelocityImpulseDragAndGravityTakeEffect) {
    struct Case {
        const char* name;
        float mass;
        float drag;
        bool gravity;
        bool lockHeight;
        Vec3 velocity; ///< set by code before the first step
        Vec3 impulse;  ///< added before the first step
        Vec3 after;    ///< velocity after one second
    };
    const Case cases[] = {
        {"velocity set by code", 1, 0, false, false, {2, 0, 0}, {}, {2, 0, 0}},
        {"an impulse is a change of momentum", 2, 0, false, false, {}, {4, 0, 0}, {2, 0, 0}},
        {"an impulse adds to a velocity set with it", 2, 0, false, false, {1, 0, 0}, {0, 0, 4}, {1, 0, 2}},
        {"drag is a rate per second", 1, 1, false, false, {10, 0, 0}, {}, {10 * std::exp(-1.0f), 0, 0}},
        {"gravity", 1, 0, true, false, {}, {}, {0, -9.81f, 0}},
        {"a locked height ignores gravity, impulses and velocities", 1, 0, true, true, {1, 3, 0}, {0, 5, 0}, {1, 0, 0}},
    };
    // All cases share one world, with lanes 10 apart along z, so the balls never meet and one
    // second of simulation serves them all.
    PhysicsScene s;
    std::vector<GameObject*> balls;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        GameObject* ball = s.ball(c.name, {0, 0, 10.0f * static_cast<float>(i)}, c.gravity);
        Rigidbody* rb = bodyOf(ball);
        rb->mass = c.mass;
        rb->drag = c.drag;
        rb->lockPositionY = c.lockHeight;
        // A zero velocity is not set, so the cases with only an impulse or only gravity run
        // without any velocity having been written by code.
        if (c.velocity != Vec3(0)) rb->setVelocity(c.velocity);
        // Added after the velocity and before any step, so both must be kept: (1, 0, 0) plus (0,
        // 0, 4) / 2 gives (1, 0, 2).
        rb->addImpulse(c.impulse);
        balls.push_back(ball);
    }
    s.run(60);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_NEAR(glm::distance(bodyOf(balls[i])->velocity(), cases[i].after), 0.0f, 0.01f);
        // A locked height must not drift at all, so it is compared exactly, although a velocity of
        // 3, an impulse of 5 and gravity all act along it.
        if (cases[i].lockHeight) { EXPECT_EQ(balls[i]->transform().position().y, 0.0f); }
    }
}

// The free pillar is the control: it must tip over under the same blow, which shows that the
// locked one stays upright because of the lock and not because the blow was too weak.
TEST(BulletPhysicsTest, LockedRotationKeepsABodyUprightWhenStruckOffCentre) {
    PhysicsScene s;
    s.floor();
    std::vector<std::pair<bool, GameObject*>> pillars;
    for (bool locked : {false, true}) {
        // The two pillars stand 10 apart, so neither striker can reach the other pillar.
        const float z = locked ? 5.0f : -5.0f;
        GameObject* pillar = s.object(locked ? "Locked" : "Free", {0, 1.5f, z});
        s.capsule(pillar, 0.3f, 2.0f, 1);
        Rigidbody* rb = s.body(pillar, true);
        // All three axes are locked together or left free together.
        rb->lockRotationX = rb->lockRotationY = rb->lockRotationZ = locked;
        // A heavy ball strikes the pillar's upper part, 0.7 above its centre.
        GameObject* striker = s.ball("Striker", {-3, 2.2f, z}, false);
        bodyOf(striker)->mass = 5;
        bodyOf(striker)->setVelocity({8, 0, 0});
        pillars.emplace_back(locked, pillar);
    }
    s.run(90);
    for (auto [locked, pillar] : pillars) {
        SCOPED_TRACE(pillar->name());
        // Locking the rotation must not lock the position, so both pillars have to be pushed
        // along.
        EXPECT_GT(pillar->transform().position().x, 0.2f); // it was struck
        if (locked) EXPECT_GT(pillar->transform().up().y, 0.9999f);
        else EXPECT_LT(pillar->transform().up().y, 0.9f);
    }
}

TEST(BulletPhysicsTest, KinematicBodyFollowsCodeAndPushesDynamicBodies) {
    PhysicsScene s;
    GameObject* paddle = s.object("Paddle", {0, 0, 0});
    s.box(paddle, Vec3(1));
    s.body(paddle, true)->isKinematic = true;
    GameObject* ball = s.ball("Ball", {2, 0, 0}, false);
    PhysicsProbe* ballHears = s.probe(ball);
    // The paddle moves 2 / 60 per step, and only by having its position set. It meets the ball
    // halfway, when its face is at 1.5.
    for (int i = 1; i <= 60; ++i) {
        paddle->transform().setPosition({2.0f * static_cast<float>(i) / 60, 0, 0});
        s.run(1);
    }
    // Gravity is switched on for this body and the ball resists it, yet it must end exactly where
    // code put it.
    EXPECT_EQ(paddle->transform().position(), Vec3(2, 0, 0)); // no gravity, no push back
    // The paddle's face ends at 2.5 and the ball's radius is 0.5, so the ball must have been
    // pushed to about 3 or further.
    EXPECT_GT(ball->transform().position().x, 2.9f);
    ASSERT_FALSE(ballHears->heard.empty());
    EXPECT_THAT(ballHears->heard, Each(Field(&PhysicsProbe::Heard::other, "Paddle")));
}

TEST(BulletPhysicsTest, BodyShapeFollowsChildCollidersAddedChangedAndRemoved) {
    PhysicsScene s;
    GameObject* cart = s.ball("Cart", {0, 0, 0}, false);
    bodyOf(cart)->setVelocity({0, 0, 1});
    // What a ray towards the cart from x = 3 meets, at the cart's present depth.
    auto front = [&]() -> std::pair<std::string, float> {
        // The cart drifts along z, so the ray starts at its present depth; at a fixed depth it
        // would soon miss.
        const auto hit = s.ray({3, 0, cart->transform().position().z}, {-1, 0, 0}, 10);
        if (!hit) return {"nothing", 0.0f};
        // Rounded to hundredths so that the name and distance can be compared as one pair, despite
        // small errors from the simulation.
        return {hit->collider->gameObject().name(), std::round(hit->distance * 100) / 100};
    };
    s.run(1);
    EXPECT_EQ(front(), std::pair(std::string("Cart"), 2.5f));

    // The box reaches from 0.75 to 1.25 in front of the cart, so a ray from x = 3 meets it after
    // 1.75, before the cart's own surface at 2.5.
    GameObject* plow = s.object("Plow", {1, 0, 0}, cart);
    engine::BoxCollider* blade = s.box(plow, Vec3(0.5f));
    s.run(1);
    EXPECT_EQ(front(), std::pair(std::string("Plow"), 1.75f));
    plow->setActive(false);
    s.run(1);
    EXPECT_EQ(front(), std::pair(std::string("Cart"), 2.5f));
    plow->setActive(true);
    s.run(1);
    EXPECT_EQ(front(), std::pair(std::string("Plow"), 1.75f));
    // The front is now at 1.5 + 0.25 = 1.75, so the distance is 1.25. Enlarging the box to 1 below
    // brings the front to 2 and the distance to 1.
    plow->transform().setLocalPosition({1.5f, 0, 0});
    s.run(1);
    EXPECT_EQ(front(), std::pair(std::string("Plow"), 1.25f));
    blade->size = Vec3(1);
    s.run(1);
    EXPECT_EQ(front(), std::pair(std::string("Plow"), 1.0f));
    // Only the collider is destroyed, not its object, and the ray must meet the cart again.
    s.world().destroy(blade);
    s.run(1);
    EXPECT_EQ(front(), std::pair(std::string("Cart"), 2.5f));
    EXPECT_NEAR(bodyOf(cart)->velocity().z, 1.0f, 1e-4f); // kept through every rebuild
}

// Still scenery keeps its place in Bullet while nothing about it changes; every kind of change after a
// long still time reaches Bullet.
TEST(BulletPhysicsTest, StillCollidersFollowEveryChangeAfterStandingStill) {
    struct Case {
        const char* what;
        std::function<void(PhysicsScene&, GameObject& holder, engine::BoxCollider& block)> change;
        float distance; ///< where a ray along -x from x = 5 meets the block afterwards (0: it misses)
    };
    const std::vector<Case> cases = {
        {"unchanged", [](PhysicsScene&, GameObject&, engine::BoxCollider&) {}, 4.5f},
        {"holder moved",
         [](PhysicsScene&, GameObject& h, engine::BoxCollider&) {
             h.transform().setLocalPosition({1, 0, 0});
         },
         3.5f},
        {"holder scaled",
         [](PhysicsScene&, GameObject& h, engine::BoxCollider&) { h.transform().setLocalScale(Vec3(3)); }, 3.5f},
        {"block moved",
         [](PhysicsScene&, GameObject&, engine::BoxCollider& b) {
             b.transform().setLocalPosition({-2, 0, 0});
         },
         6.5f},
        {"block turned away",
         [](PhysicsScene&, GameObject&, engine::BoxCollider& b) {
             b.transform().setLocalPosition({0, 0, 2});
             b.transform().setLocalEulerAngles({0, 90, 0});
         },
         0.0f},
        {"centre moved", [](PhysicsScene&, GameObject&, engine::BoxCollider& b) { b.center = Vec3(1, 0, 0); }, 3.5f},
        {"made larger", [](PhysicsScene&, GameObject&, engine::BoxCollider& b) { b.size = Vec3(3); }, 3.5f},
        {"holder deactivated", [](PhysicsScene&, GameObject& h, engine::BoxCollider&) { h.setActive(false); }, 0.0f},
        {"moved to another parent",
         [](PhysicsScene& s, GameObject&, engine::BoxCollider& b) {
             // The false keeps the local position and not the world position, so the block lands
             // at z = 5 beside its new parent, out of the ray's way.
             b.transform().setParent(s.object("Elsewhere", {0, 0, 5}), false);
         },
         0.0f},
        {"given a falling body",
         [](PhysicsScene& s, GameObject&, engine::BoxCollider& b) { s.body(&b.gameObject(), true); }, 0.0f},
        {"holder given a falling body", [](PhysicsScene& s, GameObject& h, engine::BoxCollider&) { s.body(&h, true); },
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsScene s;
        GameObject* holder = s.object("Holder", {0, 0, 0});
        engine::BoxCollider* block = s.box(s.object("Block", {0, 0, 0}, holder), Vec3(1));
        // The block stands still for half a second first, so the change meets a collider that has
        // settled in the simulation and not one just added.
        s.run(30);
        // The block starts with its face at 0.5, which a ray from 5 meets after 4.5. Moving the
        // holder by 1 puts the face at 1.5 and the distance at 3.5; tripling the holder's scale or
        // the block's size gives the same face.
        c.change(s, *holder, *block);
        s.run(30); // a falling block has fallen out of the ray's way by then
        const auto hit = s.ray({5, 0, 0}, {-1, 0, 0}, 10);
        // A distance of 0 in the table stands for a miss, not for a hit at the ray's start.
        if (c.distance == 0.0f) {
            EXPECT_FALSE(hit) << "hit at " << hit->distance;
        } else {
            ASSERT_TRUE(hit);
            EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        }
    }
}

// Bullet leaves still scenery and triggers out of its per-step bounding box update: one that is moved
// into a ball's way after standing still is met where it now is, not where it stood.
TEST(BulletPhysicsTest, StillSceneryAndTriggersMovedAfterStandingStillAreMetWhereTheyNowAre) {
    struct Case {
        const char* what;
        bool trigger;
        bool moveHolder; ///< move the collider's parent rather than its own object
        const char* heard;
    };
    const Case cases[] = {
        {"wall moved", false, false, "touch Block"},
        {"wall's holder moved", false, true, "touch Block"},
        {"trigger moved", true, false, "enter Block"},
        {"trigger's holder moved", true, true, "enter Block"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsScene s;
        GameObject* holder = s.object("Holder", {0, 0, 0});
        GameObject* block = s.object("Block", {4, 0, 10}, holder); // out of the ball's way
        s.box(block, Vec3(1), c.trigger);
        GameObject* ball = s.ball("Ball", {0, 0, 0}, false);
        PhysicsProbe* ballHears = s.probe(ball);
        s.run(30);
        ASSERT_TRUE(ballHears->heard.empty());

        // Either move brings the block to the same place, (4, 0, 0) in the world. Moving the
        // parent leaves the block's own local position unchanged, so its new place has to be
        // worked out through the parent.
        if (c.moveHolder) holder->transform().setLocalPosition({0, 0, -10});
        else block->transform().setLocalPosition({4, 0, 0});
        // The ball is set off only after the block has moved, so a report must come from the
        // block's new place.
        bodyOf(ball)->setVelocity({3, 0, 0});
        s.run(90); // the ball's front reaches the block's face at x = 3.5 after a little over 60 steps
        ASSERT_FALSE(ballHears->heard.empty());
        EXPECT_EQ(summary(ballHears->heard).front(), c.heard);
        // A trigger lets the ball pass, so only the walls are expected to hold it, with its centre
        // half a unit before the face at 3.5.
        if (!c.trigger) { EXPECT_NEAR(ball->transform().position().x, 3.0f, 0.05f) << "stopped at the wall"; }
    }
}

// Bullet's pools of contacts and pair algorithms are kept small; a world with more touching pairs than
// they hold goes on with every touch reported.
TEST(BulletPhysicsTest, MoreTouchingPairsThanBulletsPoolsHoldAreAllReported) {
    constexpr int kSide = 34; // 1156 balls, each resting on the ground and touching nothing else
    PhysicsScene s;
    GameObject* ground = s.object("Ground", Vec3(0.0f));
    // The ground is 34 * 1.5 + 2 = 53 wide, which leaves room for the outermost balls and their
    // radius.
    s.box(ground, Vec3(kSide * 1.5f + 2, 1, kSide * 1.5f + 2));
    PhysicsProbe* groundHears = s.probe(ground);
    for (int i = 0; i < kSide; ++i)
        for (int j = 0; j < kSide; ++j) {
            const float x = (static_cast<float>(i) - kSide / 2.0f) * 1.5f;
            const float z = (static_cast<float>(j) - kSide / 2.0f) * 1.5f;
            // Balls 1 wide at a spacing of 1.5 cannot touch each other. At height 0.995 they sink
            // 0.005 into the ground's top at 0.5, so every one is touching from the first step,
            // without gravity.
            s.ball("Ball", {x, 0.995f, z}, false);
        }
    s.run(2);
    // Only the last frame is counted, and it must hold one touch for each ball.
    EXPECT_EQ(groundHears->since(s.frame() - 1).size(), static_cast<std::size_t>(kSide * kSide));
}

TEST(BulletPhysicsTest, ALeavingColliderStopsTouchingAndBeingHitUntilItComesBack) {
    using Change = std::function<void(GameObject&)>;
    struct Case {
        const char* name;
        Change leave;
        Change comeBack; ///< empty: gone for good
    };
    const Case cases[] = {
        {"collider destroyed", [](GameObject& b) { b.world().destroy(b.getComponent<engine::SphereCollider>()); }, {}},
        {"object destroyed", [](GameObject& b) { b.world().destroy(&b); }, {}},
        {"object deactivated", [](GameObject& b) { b.setActive(false); }, [](GameObject& b) { b.setActive(true); }},
        {"parent deactivated", [](GameObject& b) { b.transform().parent()->setActive(false); },
         [](GameObject& b) { b.transform().parent()->setActive(true); }},
        {"collider disabled", [](GameObject& b) { b.getComponent<engine::SphereCollider>()->setEnabled(false); },
         [](GameObject& b) { b.getComponent<engine::SphereCollider>()->setEnabled(true); }},
        {"body disabled", [](GameObject& b) { bodyOf(&b)->setEnabled(false); },
         [](GameObject& b) { bodyOf(&b)->setEnabled(true); }},
    };
    // A disabled body takes its collider out with it, so rays pass through to the floor. That
    // differs from a destroyed body, whose collider stays behind as scenery.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        PhysicsProbe* floorHears = s.probe(s.floor());
        // The ball hangs under a holder at the origin so that one case can switch off the parent.
        // Its own position is the same with or without the holder.
        GameObject* ball = s.object("Ball", {0, 1, 0}, s.object("Holder", {0, 0, 0}));
        s.sphere(ball, 0.5f);
        s.body(ball, true);
        auto rayFromAbove = [&] {
            const auto hit = s.ray({0, 5, 0}, {0, -1, 0}, 10);
            return hit ? hit->collider->gameObject().name() : std::string("nothing");
        };
        s.run(5);
        // Touch and ray are both confirmed before the change; without that, the silence afterwards
        // would prove nothing.
        ASSERT_THAT(summary(floorHears->since(s.frame() - 1)), ElementsAre("touch Ball"));
        ASSERT_EQ(rayFromAbove(), "Ball");

        // A frame without a physics step: what goes at its end is gone from rays at once.
        c.leave(*ball);
        s.world().time().setTimeScale(0);
        s.run(1);
        EXPECT_EQ(rayFromAbove(), "Floor");
        s.world().time().setTimeScale(1);
        std::int64_t before = s.frame();
        // Time runs again, so these are real steps in which a collider left behind in the
        // simulation would be reported.
        s.run(5);
        EXPECT_TRUE(floorHears->since(before).empty());
        EXPECT_EQ(rayFromAbove(), "Floor");
        if (!c.comeBack) continue;

        c.comeBack(*ball);
        before = s.frame();
        s.run(5);
        EXPECT_THAT(summary(floorHears->since(before)), Each(std::string("touch Ball")));
        // The ball returns at the height where it was resting, so it must touch in each of the
        // five steps, starting with the first.
        EXPECT_EQ(floorHears->since(before).size(), 5u);
        EXPECT_EQ(rayFromAbove(), "Ball");
    }
}

TEST(BulletPhysicsTest, ColliderOutlivingItsBodyBecomesScenery) {
    PhysicsScene s;
    s.floor();
    GameObject* rock = s.ball("Rock", {0, 3, 0}, true);
    s.run(1);
    // Gone at the end of a frame without a physics step, as when destroyed from an update; the collider
    // changes size as well.
    s.world().destroy(bodyOf(rock));
    // Body and radius change in the same frame, so the collider must come back as scenery with its
    // new size and not the old one.
    rock->getComponent<engine::SphereCollider>()->radius = 1.0f;
    s.world().time().setTimeScale(0);
    s.run(1);
    s.world().time().setTimeScale(1);
    s.run(1);
    const Vec3 left = rock->transform().position();
    GameObject* pebble = s.ball("Pebble", {0, 5, 0}, true);
    PhysicsProbe* pebbleHears = s.probe(pebble);
    s.run(60);
    // Compared exactly, because a collider without a body is no longer moved by the simulation.
    EXPECT_EQ(rock->transform().position(), left); // no longer falls
    // The rock's new radius of 1 and the pebble's 0.5 add up to the 1.5 between their centres.
    // With the rock's old radius the pebble would rest at left.y + 1.
    EXPECT_NEAR(pebble->transform().position().y, left.y + 1.5f, 0.02f);
    ASSERT_FALSE(pebbleHears->heard.empty());
    EXPECT_EQ(summary(pebbleHears->since(s.frame() - 1)), std::vector<std::string>{"touch Rock"});
}

TEST(BulletPhysicsTest, TimeScaleZeroTakesNoPhysicsSteps) {
    PhysicsScene s;
    s.floor();
    PhysicsProbe* restingHears = s.probe(s.ball("Resting", {0, 1, 0}, true));
    GameObject* falling = s.ball("Falling", {5, 4, 0}, true);
    // After ten steps the second ball has dropped only about 0.15 of its way down, so it is still
    // in the air and would visibly move if a step were taken.
    s.run(10);
    ASSERT_FALSE(restingHears->since(s.frame() - 1).empty());

    s.world().time().setTimeScale(0);
    const Vec3 was = falling->transform().position();
    const std::int64_t before = s.frame();
    // Frames are still counted while time stands still, but neither movement nor touch reports may
    // come from them.
    s.run(30);
    EXPECT_EQ(falling->transform().position(), was);
    EXPECT_TRUE(restingHears->since(before).empty());
}

// A pile of balls dropped on a floor: every pose and every touch, frame by frame.
std::vector<std::string> dropPile() {
    PhysicsScene s;
    PhysicsProbe* floorHears = s.probe(s.floor());
    std::vector<GameObject*> balls;
    for (int i = 0; i < 6; ++i) {
        const float f = static_cast<float>(i);
        // Heights 1.1 apart keep the balls from overlapping at the start. The shifts along x and z
        // make them strike each other off centre, so the pile tumbles and a small difference
        // between runs would grow.
        balls.push_back(
            s.ball("Ball" + std::to_string(i), {0.3f * f, 1.5f + 1.1f * f, 0.2f * static_cast<float>(i % 2)}, true));
    }
    std::vector<std::string> journal;
    for (int frame = 0; frame < 120; ++frame) {
        s.run(1);
        for (GameObject* b : balls) {
            const Vec3 p = b->transform().position();
            char line[96];
            // The %a format writes the exact bits of each number in hexadecimal, so two runs that
            // differ in the last bit give different lines; rounded decimals could hide that.
            std::snprintf(line, sizeof line, "%s %a %a %a", b->name().c_str(), double(p.x), double(p.y), double(p.z));
            journal.emplace_back(line);
        }
    }
    // The floor's touches follow after all the poses, in the order they were heard.
    for (const std::string& h : summary(floorHears->heard)) journal.push_back(h);
    return journal;
}

TEST(BulletPhysicsTest, TheSameSceneRunsTheSameTwice) {
    // Each call builds its own scene from nothing, so equal journals mean that no state left over
    // from the first run affects the second.
    const auto first = dropPile();
    EXPECT_EQ(first, dropPile());
}

} // namespace
