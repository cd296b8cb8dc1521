// Loading scenes: creation steps before first-frame steps, persistent objects, build positions, async loads.
#include "StepRecorder.h"
#include "tests/support/FakeSceneSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::GameObject;
using engine::World;
using testing::ElementsAre;
using testing_support::FakeSceneSource;
using testing_support::StepRecorder;

namespace {

std::vector<GameObject*> recorders(World& world, std::vector<std::string> labels) {
    std::vector<GameObject*> roots;
    for (const auto& l : labels) {
        GameObject* o = world.createPrototype(l);
        o->addComponent<StepRecorder>()->label = l;
        GameObject* child = world.createPrototype(l + "-child", o);
        child->addComponent<StepRecorder>()->label = l + "-child";
        roots.push_back(o);
    }
    return roots;
}

World makeWorld() {
    engine::Services services;
    services.scenes = std::make_unique<FakeSceneSource>(std::vector<std::pair<std::string, FakeSceneSource::Builder>>{
        {"boot", [](World& w) { return recorders(w, {"keeper"}); }},
        {"menu",
         [](World& w) {
             return recorders(w, {"m1", "m2"});
         }},
        {"broken", [](World&) -> std::vector<GameObject*> { throw std::runtime_error("bad file"); }},
    });
    return World(std::move(services));
}

class SceneTest : public testing::Test {
protected:
    void SetUp() override { StepRecorder::journal().clear(); }
};

TEST_F(SceneTest, AllCreationStepsOfALoadedSceneRunBeforeAnyFirstFrameStep) {
    World world = makeWorld();
    ASSERT_TRUE(world.loadScene("menu"));
    EXPECT_TRUE(StepRecorder::journal().empty()); // the switch waits for the end of the frame
    world.frame(0.0f);
    EXPECT_EQ(world.activeScene(), "menu");
    EXPECT_THAT(StepRecorder::journal(), ElementsAre("m1:awake", "m1-child:awake", "m2:awake", "m2-child:awake"));
    StepRecorder::journal().clear();
    world.frame(0.0f);
    EXPECT_THAT(StepRecorder::journal(),
                ElementsAre("m1:start", "m1-child:start", "m2:start", "m2-child:start", "m1:update", "m1-child:update",
                            "m2:update", "m2-child:update", "m1:late", "m1-child:late", "m2:late", "m2-child:late"));
}

TEST_F(SceneTest, ANewSceneStartsAtTimeScaleOneWhateverTheLastOneLeft) {
    World world = makeWorld();
    ASSERT_TRUE(world.loadScene("menu"));
    world.frame(0.0f);
    world.time().setTimeScale(0.0f);
    world.frame(0.1f);
    ASSERT_EQ(world.time().deltaTime(), 0.0f);
    ASSERT_TRUE(world.loadScene("boot"));
    world.frame(0.1f);
    EXPECT_EQ(world.time().timeScale(), 1.0f);
    world.time().setTimeScale(0.5f);
    ASSERT_TRUE(world.loadScene("broken"));
    world.frame(0.1f);
    EXPECT_EQ(world.time().timeScale(), 0.5f) << "a scene that fails to load leaves the current one as it is";
}

TEST_F(SceneTest, ASceneSwitchKeepsPersistentObjectsAndDestroysTheRest) {
    World world = makeWorld();
    ASSERT_TRUE(world.loadScene(0));
    world.frame(0.0f);
    GameObject* keeper = world.find("keeper-child");
    world.dontDestroyOnLoad(keeper); // keeps its root with the whole subtree
    GameObject* loose = world.createObject("loose");
    const engine::Ref<GameObject> looseRef = loose;
    world.loadScene("menu");
    world.frame(0.0f);
    StepRecorder::journal().clear();
    EXPECT_EQ(world.activeScene(), "menu");
    EXPECT_NE(world.find("keeper"), nullptr);
    EXPECT_EQ(world.find("keeper-child"), keeper);
    EXPECT_FALSE(looseRef);
    EXPECT_NE(world.find("m2"), nullptr);

    // Loading the same scene again makes fresh copies of it.
    GameObject* m1 = world.find("m1");
    world.loadScene("menu");
    world.frame(0.0f);
    EXPECT_THAT(StepRecorder::journal(), testing::IsSupersetOf({"m1:destroy", "m1:awake"}));
    EXPECT_NE(world.find("m1"), nullptr);
    EXPECT_NE(world.find("m1"), m1);
}

TEST_F(SceneTest, TheListenerBeforeASwitchSeesTheOldSceneWholeAndOnlySwitchesAreCounted) {
    World world = makeWorld();
    std::vector<std::string> seen; // the active scene and whether its m1 stood, at each call
    world.setBeforeSceneSwitch([&] { seen.push_back(world.activeScene() + (world.find("m1") ? "+m1" : "")); });
    world.loadScene("menu");
    world.frame(0.0f);
    world.frame(0.0f); // no switch asked for: no call
    world.loadScene("menu");
    world.frame(0.0f); // the same scene again is a switch too
    world.loadScene("boot");
    world.frame(0.0f);
    EXPECT_THAT(seen, ElementsAre("", "menu+m1", "menu+m1"));
    EXPECT_EQ(world.sceneSwitches(), 3);
    // A scene that fails to load is asked for, so the listener hears of it, but no switch is counted.
    world.loadScene("broken");
    world.frame(0.0f);
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(world.sceneSwitches(), 3);
}

TEST_F(SceneTest, UnknownOrBrokenScenesLeaveTheCurrentSceneInPlace) {
    World world = makeWorld();
    world.loadScene("menu");
    world.frame(0.0f);
    EXPECT_FALSE(world.loadScene("nowhere"));
    EXPECT_FALSE(world.loadScene(7));
    EXPECT_TRUE(world.loadScene("broken"));
    world.frame(0.0f);
    EXPECT_EQ(world.activeScene(), "menu");
    EXPECT_NE(world.find("m1"), nullptr);
    const auto& lines = world.log().lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("bad file") != std::string::npos; }));
}

TEST_F(SceneTest, AnAsynchronousLoadCompletesAtTheEndOfALaterFrame) {
    World world = makeWorld();
    GameObject* asker = world.createObject("asker");
    std::shared_ptr<const engine::AsyncSceneLoad> op;
    asker->addComponent<StepRecorder>()->onUpdate = [&](StepRecorder&) {
        if (!op) op = world.loadSceneAsync("menu");
    };
    world.frame(0.0f); // the frame in which it was asked for
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(world.activeScene(), "");
    world.frame(0.0f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(world.activeScene(), "menu");
}

// Objects made by the old scene's destruction steps belong to the old scene, also when their own
// destruction steps make more.
TEST_F(SceneTest, ObjectsMadeWhileTheOldSceneIsDestroyedDoNotSurviveTheSwitch) {
    World world = makeWorld();
    world.loadScene("menu");
    world.frame(0.0f);
    world.find("m1")->getComponent<StepRecorder>()->onDestroyed = [&](StepRecorder&) {
        GameObject* farewell = world.createObject("farewell");
        auto* r = farewell->addComponent<StepRecorder>();
        r->label = "farewell";
        r->onDestroyed = [&](StepRecorder&) { world.createObject("echo"); };
        world.createObject("note", world.find("m2")); // under an object that is still to go
    };
    world.loadScene("boot");
    world.frame(0.0f);
    EXPECT_EQ(world.activeScene(), "boot");
    for (const char* name : {"farewell", "echo", "note", "m1", "m2"}) EXPECT_EQ(world.findAny(name), nullptr) << name;
    EXPECT_THAT(StepRecorder::journal(), testing::Contains("farewell:destroy"));
    std::vector<std::string> left;
    for (const auto& o : world.objects()) left.push_back(o->name());
    EXPECT_THAT(left, ElementsAre("keeper", "keeper-child"));
}

// A destruction step that makes an object which does the same in its own: the switch still ends, and
// nothing of the old scene is left.
TEST_F(SceneTest, ObjectsThatKeepMakingObjectsAsTheyGoDoNotHoldUpTheSwitch) {
    World world = makeWorld();
    world.log().setEcho(false);
    world.loadScene("menu");
    world.frame(0.0f);
    int made = 0;
    StepRecorder::Action makeAnother = [&](StepRecorder&) {
        ++made;
        world.createObject("heir")->addComponent<StepRecorder>()->onDestroyed = makeAnother;
    };
    world.find("m1")->getComponent<StepRecorder>()->onDestroyed = makeAnother;
    world.loadScene("boot");
    world.frame(0.0f);
    EXPECT_EQ(world.activeScene(), "boot");
    EXPECT_EQ(world.findAny("heir"), nullptr);
    EXPECT_GT(made, 1);
    EXPECT_THAT(world.log().lines(), testing::Contains(testing::HasSubstr("kept making objects")));
}

// The later of two scene requests wins, whatever their kinds; an asynchronous handle it overrides reads
// done when the winning switch happens.
TEST_F(SceneTest, TheLaterSceneRequestWinsAndEveryAsynchronousHandleReadsDone) {
    struct Request {
        bool async;
        const char* scene;
    };
    struct Case {
        const char* what;
        std::vector<Request> requests;
    };
    const std::vector<Case> cases = {
        {"two asynchronous loads", {{true, "menu"}, {true, "boot"}}},
        {"an asynchronous load, then a plain one", {{true, "menu"}, {false, "boot"}}},
        {"a plain load, then an asynchronous one", {{false, "menu"}, {true, "boot"}}},
        {"an unknown scene asked last", {{true, "boot"}, {true, "nowhere"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world = makeWorld();
        world.log().setEcho(false);
        std::vector<std::shared_ptr<const engine::AsyncSceneLoad>> handles;
        for (const Request& r : c.requests) {
            if (r.async) {
                handles.push_back(world.loadSceneAsync(r.scene));
            } else {
                world.loadScene(r.scene);
            }
        }
        world.frame(0.0f); // asked before this frame, so even an asynchronous load completes at its end
        EXPECT_EQ(world.activeScene(), "boot");
        for (const auto& h : handles) {
            if (h->scene != "nowhere") { EXPECT_TRUE(h->isDone) << h->scene; }
        }
        world.frame(0.0f);
        world.frame(0.0f);
        EXPECT_EQ(world.activeScene(), "boot"); // no overridden request comes back later
    }
}

} // namespace
