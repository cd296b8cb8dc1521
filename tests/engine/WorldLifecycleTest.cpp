// The order of steps within a frame, for objects that exist before it and objects made during it.
#include "StepRecorder.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBackend.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"

#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::GameObject;
using engine::World;
using testing::ElementsAre;
using testing_support::StepRecorder;

namespace {

class LifecycleTest : public testing::Test {
protected:
    void SetUp() override { StepRecorder::journal().clear(); }

    StepRecorder* make(World& world, const std::string& label, GameObject* parent = nullptr) {
        // Made inactive so the label is set before the creation step runs on activation.
        GameObject* o = world.createObject(label, parent);
        o->setActive(false);
        auto* r = o->addComponent<StepRecorder>();
        r->label = label;
        o->setActive(true);
        return r;
    }
    std::vector<std::string>& journal() { return StepRecorder::journal(); }
};

TEST_F(LifecycleTest, FrameRunsStartThenPhysicsStepsThenUpdateThenLate) {
    World world;
    make(world, "A");
    make(world, "B");
    // Creation steps run when the behaviour is added to an active object.
    EXPECT_THAT(journal(), ElementsAre("A:awake", "B:awake"));
    journal().clear();
    world.frame(0.02f);
    EXPECT_THAT(journal(),
                ElementsAre("A:start", "B:start", "A:fixed", "B:fixed", "A:update", "B:update", "A:late", "B:late"));
    journal().clear();
    world.frame(0.04f); // two physics steps are due
    EXPECT_THAT(journal(),
                ElementsAre("A:fixed", "B:fixed", "A:fixed", "B:fixed", "A:update", "B:update", "A:late", "B:late"));
}

// Behaviours with code for only some of the steps: a late step of its own, and an update it takes from a
// base class between it and Behaviour.
class LateOnly : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "LifecycleLateOnly";
    static void describe(engine::ClassBuilder<LateOnly>&) {}
    void lateUpdate() override { StepRecorder::journal().push_back(name() + ":late"); }
    std::string name() const { return gameObject().name(); }
};
class UpdatingBase : public engine::Behaviour {
public:
    void update() override { StepRecorder::journal().push_back(gameObject().name() + ":update"); }
};
class InheritsUpdate : public UpdatingBase {
public:
    static constexpr std::string_view kTypeName = "LifecycleInheritsUpdate";
    static void describe(engine::ClassBuilder<InheritsUpdate>&) {}
};

// Each step reaches exactly the behaviours whose class has code for it, in creation order across classes.
TEST_F(LifecycleTest, EachStepReachesTheBehavioursWithCodeForItInCreationOrder) {
    World world;
    world.createObject("L")->addComponent<LateOnly>();
    make(world, "A");
    world.createObject("U")->addComponent<InheritsUpdate>();
    make(world, "B");
    journal().clear();
    world.frame(0.02f);
    EXPECT_THAT(journal(), ElementsAre("A:start", "B:start", "A:fixed", "B:fixed", "A:update", "U:update", "B:update",
                                       "L:late", "A:late", "B:late"));
}

// An object made in the middle of a frame gets its first-frame step before its first step of any other kind.
TEST_F(LifecycleTest, ObjectsMadeMidFrameStartBeforeTheirFirstStep) {
    struct Case {
        const char* during;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"fixed", {"A:fixed", "C:awake", "C:start", "A:fixed", "C:fixed", "A:update", "C:update", "A:late", "C:late"}},
        {"update", {"A:fixed", "A:fixed", "A:update", "C:awake", "C:start", "A:late", "C:late"}},
        {"late", {"A:fixed", "A:fixed", "A:update", "A:late", "C:awake"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.during);
        World world;
        StepRecorder* a = make(world, "A");
        world.frame(0.0f);
        bool made = false;
        auto spawnOnce = [&](StepRecorder&) {
            if (!made) make(world, "C");
            made = true;
        };
        if (std::string(c.during) == "fixed") a->onFixed = spawnOnce;
        if (std::string(c.during) == "update") a->onUpdate = spawnOnce;
        if (std::string(c.during) == "late") a->onLate = spawnOnce;
        journal().clear();
        world.frame(0.04f);
        EXPECT_EQ(journal(), c.expected);
        if (std::string(c.during) == "late") {
            journal().clear();
            world.frame(0.0f);
            EXPECT_THAT(journal(), ElementsAre("C:start", "A:update", "C:update", "A:late", "C:late"));
        }
    }
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoStepsAndStartsWhenEnabled) {
    World world;
    StepRecorder* a = make(world, "A");
    a->setEnabled(false);
    world.frame(0.02f);
    EXPECT_THAT(journal(), ElementsAre("A:awake"));
    journal().clear();
    a->setEnabled(true);
    world.frame(0.02f);
    EXPECT_THAT(journal(), ElementsAre("A:start", "A:fixed", "A:update", "A:late"));
}

TEST_F(LifecycleTest, InactiveObjectIsCreatedOnFirstActivation) {
    World world;
    GameObject* parent = world.createObject("P");
    parent->setActive(false);
    make(world, "C", parent);
    world.frame(0.02f);
    EXPECT_TRUE(journal().empty());
    parent->setActive(true);
    EXPECT_THAT(journal(), ElementsAre("C:awake"));
    parent->setActive(false);
    parent->setActive(true);
    world.frame(0.0f);
    EXPECT_THAT(journal(), ElementsAre("C:awake", "C:start", "C:update", "C:late"));
}

TEST_F(LifecycleTest, DestroyedBehaviourRunsTheRestOfItsStepAndIsGoneAfterTheFrame) {
    World world;
    StepRecorder* a = make(world, "A");
    StepRecorder* b = make(world, "B");
    world.frame(0.0f);
    journal().clear();
    a->onUpdate = [&](StepRecorder& self) {
        world.destroy(&b->gameObject());
        self.journal().push_back("A:after-destroy");
    };
    world.frame(0.0f);
    // B was marked during A's update: it takes no further step and is destroyed at the end of the frame.
    EXPECT_THAT(journal(), ElementsAre("A:update", "A:after-destroy", "A:late", "B:destroy"));
}

// A physics engine stand-in that reports one touch between the first two colliders every step.
class TouchingPhysics : public engine::PhysicsBackend {
public:
    void step(World& world, float, std::vector<engine::ContactEvent>& events) override {
        const auto& cs = world.colliders();
        if (cs.size() >= 2 && cs[0] && cs[1])
            events.push_back({engine::ContactEvent::Kind::CollisionStay, cs[0], cs[1], {}, {}});
    }
    std::optional<engine::RayHit> raycast(const engine::Vec3&, const engine::Vec3&, float, std::uint32_t) override {
        return {};
    }
    void componentRemoved(engine::Component&) override {}
};

TEST_F(LifecycleTest, ContactsReachDisabledBehavioursOnBothSidesAfterTheStep) {
    engine::Services services;
    services.physics = std::make_unique<TouchingPhysics>();
    World world(std::move(services));
    StepRecorder* a = make(world, "A");
    StepRecorder* b = make(world, "B");
    a->gameObject().addComponent<engine::SphereCollider>();
    b->gameObject().addComponent<engine::SphereCollider>();
    a->setEnabled(false);
    world.frame(0.0f);
    journal().clear();
    world.frame(0.02f);
    EXPECT_THAT(journal(), ElementsAre("B:fixed", "A:contact:B", "B:contact:A", "B:update", "B:late"));
    // Deactivated objects take part in no contact.
    journal().clear();
    b->gameObject().setActive(false);
    world.frame(0.02f);
    EXPECT_TRUE(journal().empty());
}

// When one behaviour of A ends B's part in a contact (destroying B, its parent, or deactivating it), the
// contact is over for both sides: A's other behaviours do not hear B, and B does not hear A.
TEST_F(LifecycleTest, AContactEndsForBothSidesWhenOneCallbackTakesTheOtherSideAway) {
    struct Case {
        const char* what;
        std::function<void(World&, GameObject& b)> act;
    };
    const std::vector<Case> cases = {
        {"its object destroyed", [](World& world, GameObject& b) { world.destroy(&b); }},
        {"its parent destroyed", [](World& world, GameObject& b) { world.destroy(b.transform().parent()); }},
        {"its object deactivated", [](World&, GameObject& b) { b.setActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal().clear();
        engine::Services services;
        services.physics = std::make_unique<TouchingPhysics>();
        World world(std::move(services));
        StepRecorder* a1 = make(world, "A");
        a1->label = "A1";
        auto* a2 = a1->gameObject().addComponent<StepRecorder>();
        a2->label = "A2";
        GameObject* holder = world.createObject("Holder");
        StepRecorder* b = make(world, "B", holder);
        a1->gameObject().addComponent<engine::SphereCollider>();
        b->gameObject().addComponent<engine::SphereCollider>();
        a1->onContact = [&](StepRecorder&) { c.act(world, b->gameObject()); };
        world.frame(0.0f);
        journal().clear();
        world.frame(0.02f);
        std::vector<std::string> contacts;
        for (const std::string& entry : journal())
            if (entry.find(":contact:") != std::string::npos) contacts.push_back(entry);
        EXPECT_THAT(contacts, ElementsAre("A1:contact:B"));
    }
}

TEST_F(LifecycleTest, TimeScaleZeroStopsFrameTimeAndPhysicsSteps) {
    World world;
    make(world, "A");
    world.frame(0.0f);
    journal().clear();
    world.time().setTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) world.frame(1.0f / 60);
    EXPECT_EQ(world.time().deltaTime(), 0.0f);
    EXPECT_EQ(world.time().time(), 0.0);
    EXPECT_NEAR(world.time().unscaledTime(), 10.0 / 60, 1e-6);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "A:fixed"), 0);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "A:update"), 10);
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTimeWithTheStepLengthSetting) {
    struct Case {
        float step, scale, frameTime;
        int frames, expectedSteps;
    };
    const std::vector<Case> cases = {
        {0.02f, 1.0f, 1.0f / 60, 60, 50},
        {0.02f, 0.5f, 1.0f / 60, 60, 25},
        {0.01f, 1.0f, 1.0f / 60, 60, 100},
        {0.02f, 1.0f, 1.0f, 1, 8}, // a long frame is capped, not caught up
    };
    for (const Case& c : cases) {
        World world;
        StepRecorder* a = make(world, "A");
        int steps = 0;
        a->onFixed = [&](StepRecorder&) {
            ++steps;
            EXPECT_EQ(world.time().deltaTime(), c.step);
        };
        world.time().setFixedDeltaTime(c.step);
        world.time().setTimeScale(c.scale);
        for (int i = 0; i < c.frames; ++i) world.frame(c.frameTime);
        EXPECT_NEAR(steps, c.expectedSteps, 1) << c.step << " " << c.scale;
    }
}

} // namespace

namespace {

TEST_F(LifecycleTest, AStepThatThrowsIsLoggedAndTheFrameGoesOn) {
    World world;
    world.log().setEcho(false);
    StepRecorder* a = make(world, "A");
    make(world, "B");
    a->onUpdate = [](StepRecorder&) { throw std::runtime_error("broken"); };
    world.frame(0.0f);
    EXPECT_THAT(journal(), testing::Contains("B:update"));
    EXPECT_THAT(journal(), testing::Contains("A:late"));
    EXPECT_THAT(world.log().lines(), testing::Contains("Exception in StepRecorder.update on \"A\": broken"));
}

} // namespace
