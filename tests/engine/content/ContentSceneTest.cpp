// Scenes read from content files: what the objects are, the order they are made in, their references,
// and that a scene is prepared once however often it is loaded.
#include "ContentWorld.h"

#include "engine/components/AudioSource.h"
#include "engine/components/Button.h"
#include "engine/content/ContentError.h"
#include "engine/physics/Layers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using content_test::ContentProbe;
using content_test::ContentWorld;
using engine::GameObject;
using testing::ElementsAre;

namespace {

// Loads the fixture scenes and checks the live objects against what is expected of their files.
// The library turns a scene into prototypes and the world copies those into live objects, so some
// tests look at both sides, finding copies by path and comparing prototypes by address. Loading is
// a request followed by a frame, and first-frame steps need one frame more. The probes write to a
// single static journal, which each new ContentWorld empties.
std::vector<const GameObject*> snapshot(const std::vector<std::unique_ptr<GameObject>>& objects) {
    std::vector<const GameObject*> out;
    for (const auto& o : objects) out.push_back(o.get());
    return out;
}

// The order is depth first: a parent is followed by its whole subtree before its next sibling, so
// b_Play's caption comes ahead of b_Quit. The inactive b_Quit is still listed and can still be
// found by path.
TEST(ContentSceneTest, ObjectsAreMadeInFileOrderWithTheirProperties) {
    ContentWorld content;
    content.load("menu");
    ASSERT_EQ(content.world().activeScene(), "menu");

    std::vector<std::string> paths;
    for (const auto& o : content.world().objects()) paths.push_back(o->path());
    EXPECT_THAT(paths, ElementsAre("MenuManager", "Canvas", "Canvas/b_Play", "Canvas/b_Play/caption", "Canvas/b_Quit",
                                   "Sounds"));

    const GameObject* canvas = content.at("Canvas");
    EXPECT_EQ(canvas->layer(), engine::Layers::fromName("UI"));
    EXPECT_EQ(canvas->tag(), "Untagged");
    const GameObject* play = content.at("Canvas/b_Play");
    EXPECT_EQ(play->tag(), "Button");
    EXPECT_EQ(play->layer(), 0);
    EXPECT_EQ(play->transform().localPosition(), engine::Vec3(1, 2, 3));
    EXPECT_EQ(play->transform().localScale(), engine::Vec3(2, 2, 2));
    const engine::Vec3 euler = play->transform().localEulerAngles();
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 90.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
    EXPECT_FALSE(content.at("Canvas/b_Quit")->activeSelf());
    EXPECT_FALSE(content.at("Canvas/b_Quit")->getComponent<engine::Button>()->interactable);

    // Two components of one kind stay two, each with its own values and enabled flag.
    const auto sounds = content.at("Sounds")->getComponents<engine::AudioSource>();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]->clip, "click");
    EXPECT_TRUE(sounds[0]->enabled());
    EXPECT_EQ(sounds[1]->clip, "music");
    EXPECT_TRUE(sounds[1]->loop);
    EXPECT_FALSE(sounds[1]->enabled());
}

// The journal is matched exactly, so the three awakes must follow file order before the first
// start. Each probe appears once per step, which also shows that the prototypes behind the copies
// ran neither.
TEST(ContentSceneTest, EveryCreationStepRunsBeforeAnyFirstFrameStep) {
    ContentWorld content;
    content.load("menu");
    content.world().frame(0.0f);
    EXPECT_THAT(ContentProbe::journal(), ElementsAre("manager:awake", "play:awake", "caption:awake", "manager:start",
                                                     "play:start", "caption:start"));
}

TEST(ContentSceneTest, ReferencesAndBindingsPointAtTheLoadedObjects) {
    ContentWorld content;
    content.load("menu");
    // A path may name an object further down the file; null is no reference.
    EXPECT_EQ(content.probe("Canvas/b_Play")->target.get(), content.at("Canvas/b_Play/caption"));
    EXPECT_EQ(content.probe("Canvas/b_Play/caption")->target.get(), nullptr);

    auto* button = content.at("Canvas/b_Play")->getComponent<engine::Button>();
    ASSERT_EQ(button->onClick.size(), 1u);
    EXPECT_EQ(button->onClick[0].target.get(), content.at("MenuManager"));
    // Drops the entries written by the load, so the list below holds the click's effect alone.
    ContentProbe::journal().clear();
    EXPECT_TRUE(button->click());
    EXPECT_THAT(ContentProbe::journal(), ElementsAre("manager:play"));
}

TEST(ContentSceneTest, ASceneLoadedAgainCopiesTheSamePrototypes) {
    ContentWorld content;
    content.load("menu");
    const auto prototypes = snapshot(content.world().prototypes());
    // A Ref and not a bare pointer, because the second load destroys the object: the Ref then
    // reads as null, where a pointer would dangle.
    const engine::Ref<GameObject> firstManager = content.at("MenuManager");

    content.load("menu");
    EXPECT_EQ(snapshot(content.world().prototypes()), prototypes);
    EXPECT_EQ(firstManager.get(), nullptr);
    ASSERT_NE(content.at("MenuManager"), nullptr);
    EXPECT_EQ(content.world().objects().size(), 6u);
}

TEST(ContentSceneTest, ASceneIsPreparedAgainWhenItsPrototypesWereDiscarded) {
    ContentWorld content;
    engine::World& world = content.world();
    const auto roots = content.library().sceneRoots(world, "menu");
    ASSERT_EQ(roots.size(), 3u);
    // The roots follow file order, so this is Canvas. The other two roots are still there, which
    // leaves the kept scene only partly usable; the load has to notice that and prepare the whole
    // scene again.
    world.discardPrototype(roots[1]);
    content.load("menu");
    EXPECT_EQ(world.objects().size(), 6u);
    ASSERT_NE(content.at("Canvas/b_Play/caption"), nullptr);
    // The scene's own prototypes are made anew, alongside the template it names.
    EXPECT_EQ(world.prototypes().size(), 6u + 6u);
}

// Positions count from zero, so 1 is arena. Only the first two names are compared, which lets the
// fixture list further scenes. fighters/red is a template name, and that does not make it a scene.
TEST(ContentSceneTest, TheBuildListNamesScenesByPosition) {
    ContentWorld content;
    EXPECT_THAT(
        std::vector<std::string>(content.library().buildList().begin(), content.library().buildList().begin() + 2),
        ElementsAre("menu", "arena"));
    EXPECT_TRUE(content.library().hasScene("arena"));
    EXPECT_FALSE(content.library().hasScene("fighters/red"));
    EXPECT_TRUE(content.world().loadScene(1));
    content.world().frame(0.0f);
    EXPECT_EQ(content.world().activeScene(), "arena");
}

TEST(ContentSceneTest, ASceneParsesFromTextAlone) {
    engine::TypeRegistry::global().ensure<ContentProbe>();
    engine::World world;
    // The folder does not exist, and the constructor with one argument would throw over its
    // missing build.json; this form does not. No ContentWorld is used, so the probe type had to be
    // registered by hand above.
    engine::ContentLibrary library(content_test::fixture("no-such-folder"), {});
    const auto roots = library.parseScene(world, R"({"objects": [
        {"name": "A", "components": [{"type": "ContentProbe", "target": "B/c"}]},
        {"name": "B", "children": [{"name": "c"}]}
    ]})",
                                          "inline.json");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_TRUE(roots[0]->isPrototype());
    EXPECT_EQ(roots[0]->getComponent<ContentProbe>()->target.get(), roots[1]->transform().find("c"));
    EXPECT_EQ(world.prototypes().size(), 3u);

    try {
        // Item numbers start at zero: A is item 0 and well formed, and the second entry fails. The
        // count staying at three shows that no prototype of A outlives the refusal.
        library.parseScene(world, R"({"objects": [{"name": "A"}, {"template": "x/y"}]})", "inline.json");
        ADD_FAILURE() << "a scene placing a missing template loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_THAT(e.what(), testing::StartsWith("inline.json: \"objects\" item 1: no template \"x/y\""));
    }
    EXPECT_EQ(world.prototypes().size(), 3u);
}

} // namespace
