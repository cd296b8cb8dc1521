// Templates: bases and overrides, templates placed in scenes, and references to templates by name.
#include "ContentWorld.h"

#include "engine/components/AudioSource.h"
#include "engine/components/MeshRenderer.h"
#include "engine/components/SkinnedMeshRenderer.h"
#include "engine/physics/Layers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using content_test::ContentProbe;
using content_test::ContentWorld;
using engine::GameObject;
using testing::ElementsAre;

namespace {

// Checks templates both as shared prototypes and as copies, placed by a scene or spawned. The
// arena scene names fighters/red and fighters/blue in a field and also places fighters, so a test
// can hold a prototype against a live object. The main question is where references lead: into the
// prototype, into the copy, or to a scene object. The colour helper follows its path without null
// checks, so a fighter given to it must have skin/Body with a skinned mesh renderer and a
// material.
engine::Color bodyColor(const GameObject* fighter) {
    return fighter->transform().find("skin/Body")->getComponent<engine::SkinnedMeshRenderer>()->sharedMaterial->color;
}

std::vector<std::string> clips(const GameObject* o) {
    std::vector<std::string> out;
    for (const auto* source : o->getComponents<engine::AudioSource>()) out.push_back(source->clip);
    return out;
}

// googletest builds a new fixture object for each test, so each starts from its own world with the
// arena switched in and the templates it names already prepared.
class ContentTemplateTest : public testing::Test {
protected:
    void SetUp() override { content.load("arena"); }
    ContentWorld content;
};

TEST_F(ContentTemplateTest, AVariantIsItsBaseWithTheOverridesApplied) {
    // red extends base: the root's probe and second sound changed, a third sound and a cape added.
    const GameObject* red = content.library().templateRoot(content.world(), "fighters/red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->name(), "Fighter");
    EXPECT_EQ(red->tag(), "Player");
    EXPECT_EQ(red->layer(), engine::Layers::fromName("Fighter"));
    const auto* probe = red->getComponent<ContentProbe>();
    EXPECT_EQ(probe->label, "red");
    EXPECT_EQ(probe->count, 3);
    EXPECT_EQ(probe->target.get(), red->transform().find("skin/Hand/Knife"));
    // Overriding changes a component in its place and adds new ones at the end: hit stays first,
    // redStep stands where the base had its second sound, and redTaunt follows.
    EXPECT_THAT(clips(red), ElementsAre("hit", "redStep", "redTaunt"));
    EXPECT_EQ(bodyColor(red), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(red->transform().find("skin/Cape")->getComponent<engine::MeshRenderer>()->mesh, engine::Primitive::Quad);

    // blue extends red and changes it again.
    const GameObject* blue = content.library().templateRoot(content.world(), "fighters/blue");
    EXPECT_EQ(bodyColor(blue), engine::Color(0, 0, 1, 1));
    EXPECT_FALSE(blue->transform().find("skin/Cape")->activeSelf());
    // Same clips as red: a variant builds on its base with that base's overrides already applied,
    // not on the first template in the chain.
    EXPECT_THAT(clips(blue), ElementsAre("hit", "redStep", "redTaunt"));
}

TEST_F(ContentTemplateTest, APlacedTemplateTakesTheScenesChanges) {
    const GameObject* player = content.at("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->isPrototype());
    EXPECT_EQ(player->transform().localPosition(), engine::Vec3(0, 0, 5));
    // The scene's change to the probe replaces two fields and keeps the rest; its path is a scene path.
    const auto* probe = content.probe("Player");
    EXPECT_EQ(probe->label, "player");
    EXPECT_EQ(probe->count, 3);
    EXPECT_EQ(probe->target.get(), content.at("GameManager"));
    EXPECT_EQ(bodyColor(player), engine::Color(1, 0, 0, 1));

    // The template's own paths start at the placed copy's root.
    const GameObject* enemy = content.at("Enemy");
    EXPECT_EQ(content.probe("Enemy")->target.get(), content.at("Enemy/skin/Hand/Knife"));
    EXPECT_EQ(content.probe("Enemy/skin/Hand/Knife")->target.get(), enemy);
    EXPECT_EQ(bodyColor(enemy), engine::Color(0, 0, 1, 1));
    ASSERT_NE(content.at("Enemy/skin/Hand/Hat"), nullptr);
    EXPECT_EQ(content.at("Player/skin/Hand/Hat"), nullptr);

    // A scene path may lead into a placed template.
    EXPECT_EQ(content.probe("GameManager")->target.get(), content.at("Player/skin/Hand/Knife"));
}

// A placed template is copied, but one named in a field is not: the field holds the prototype
// itself, at the same address templateRoot returns.
TEST_F(ContentTemplateTest, ATemplateNamedInAFieldIsItsSharedPrototype) {
    engine::World& world = content.world();
    const auto& targets = content.probe("GameManager")->targets;
    ASSERT_EQ(targets.size(), 2u);
    GameObject* red = targets[0].get();
    EXPECT_TRUE(red->isPrototype());
    EXPECT_EQ(red, content.library().templateRoot(world, "fighters/red"));
    EXPECT_EQ(targets[1].get(), content.library().templateRoot(world, "fighters/blue"));

    // Another scene naming the same template gets the same prototype; nothing is prepared twice.
    const std::size_t prototypes = world.prototypes().size();
    content.load("menu");
    content.load("arena");
    EXPECT_EQ(content.probe("MenuManager"), nullptr);
    // Only the menu's visit adds prototypes. Loading the arena a second time adds none, because
    // both its scene and its templates are still kept.
    EXPECT_EQ(world.prototypes().size(), prototypes + 6); // the menu's six objects
    EXPECT_EQ(content.probe("GameManager")->targets[0].get(), red);
}

// The root and the knife refer to each other, so both directions are checked inside the copy. A
// reference that was not remapped would still lead into the shared prototype, and a change made
// through it would reach what later copies are made from.
TEST_F(ContentTemplateTest, SpawningFromAReferenceRemapsTheTemplatesInnerReferences) {
    GameObject* red = content.probe("GameManager")->targets[0].get();
    GameObject* copy = content.world().spawn(*red);
    ASSERT_NE(copy, red);
    EXPECT_FALSE(copy->isPrototype());
    GameObject* knife = copy->transform().find("skin/Hand/Knife");
    EXPECT_EQ(copy->getComponent<ContentProbe>()->target.get(), knife);
    EXPECT_EQ(knife->getComponent<ContentProbe>()->target.get(), copy);
}

// The name has to resolve to the root of the template that holds it, without counting as a cycle.
// It then behaves as an inner reference: spawning turns it to the copy, whereas a field naming
// another template stays on that template's prototype.
TEST_F(ContentTemplateTest, ATemplateNamingItselfPointsAtItsOwnRoot) {
    GameObject* green = content.library().templateRoot(content.world(), "fighters/green");
    EXPECT_EQ(green->getComponent<ContentProbe>()->target.get(), green);
    GameObject* copy = content.world().spawn(*green);
    EXPECT_EQ(copy->getComponent<ContentProbe>()->target.get(), copy);
}

TEST_F(ContentTemplateTest, TemplateRootsAreKeptUntilDiscarded) {
    engine::World& world = content.world();
    const std::size_t prototypes = world.prototypes().size();
    // An unknown name gives null here and adds nothing, while a scene that places an unknown
    // template is refused with an error.
    EXPECT_EQ(content.library().templateRoot(world, "fighters/nobody"), nullptr);
    EXPECT_EQ(world.prototypes().size(), prototypes);

    GameObject* red = content.library().templateRoot(world, "fighters/red");
    // The old pointer is not to be followed after this call. It is not compared with the new one
    // either, since new memory may land at the same address; hasWorld and the unchanged count show
    // the replacement.
    world.discardPrototype(red);
    GameObject* again = content.library().templateRoot(world, "fighters/red");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->hasWorld());
    EXPECT_EQ(world.prototypes().size(), prototypes);
}

} // namespace
