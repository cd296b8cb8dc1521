// The once-at-start helpers: text sorting order, hidden meshes, one shared material and translations.
#include "tests/support/BridgeWorld.h"

#include "engine/components/MeshRenderer.h"
#include "engine/components/SkinnedMeshRenderer.h"
#include "engine/components/Text3D.h"
#include "engine/components/TextLabel.h"
#include "presentation/CopyMaterial.h"
#include "presentation/OnTextLayer.h"
#include "presentation/PresentationTypes.h"
#include "presentation/removeRender.h"
#include "presentation/translateLanguages.h"

#include <gtest/gtest.h>

using testing_support::BridgeWorld;

namespace {

// The BridgeWorld member is built before SetUp runs, so the engine and bridge types are registered
// first and the presentation types join them. Googletest makes a new fixture for each test, so a
// game language set in one test does not reach the next.
class PresentationTest : public testing::Test {
protected:
    void SetUp() override { registerPresentationTypes(); }
    engine::World& world() { return *bridge.world; }

    // An inactive object to set fields on before its creation step; activate() runs that step.
    engine::GameObject* inactive(const std::string& name) {
        engine::GameObject* o = world().createObject(name);
        o->setActive(false);
        return o;
    }

    BridgeWorld bridge;
};

// Order 0 stands for "not chosen" and becomes 600, while 12 and the negative -3 pass through
// unchanged.
TEST_F(PresentationTest, TextLayerSetsTheSortingOrderWithZeroMeaning600) {
    for (const auto& [order, expected] : std::vector<std::pair<int, int>>{{0, 600}, {12, 12}, {-3, -3}}) {
        SCOPED_TRACE(order);
        engine::GameObject* o = world().createObject("t_3d");
        auto* renderer = o->addComponent<engine::MeshRenderer>();
        auto* layer = o->addComponent<OnTextLayer>();
        layer->Order = order;
        // Order is assigned after addComponent, so the layer can pick the value up only during
        // this frame; a time step of zero is enough.
        world().frame(0.0f);
        EXPECT_EQ(renderer->sortingOrder, expected);
        // The layer also writes the result back, so an Order of 0 reads 600 afterwards.
        EXPECT_EQ(layer->Order, expected);
    }
}

TEST_F(PresentationTest, RemoveRenderHidesTheMeshAndKeepsTheObject) {
    engine::GameObject* o = world().createObject("model");
    auto* renderer = o->addComponent<engine::MeshRenderer>();
    o->addComponent<removeRender>();
    // No frame has run: the renderer must already be off when addComponent returns.
    EXPECT_FALSE(renderer->enabled());
    EXPECT_TRUE(o->activeSelf());
}

TEST_F(PresentationTest, CopyMaterialLeavesOneInstanceForBothRenderersAndRemovesItself) {
    engine::GameObject* body = world().createObject("body");
    auto* skinned = body->addComponent<engine::SkinnedMeshRenderer>();
    // Kept from before the frame, so that the checks below can tell the scene's material from the
    // instance that replaces it.
    const auto sceneMaterial = skinned->sharedMaterial;
    sceneMaterial->color = engine::Color(0.2f, 0.4f, 0.6f, 1.0f);
    engine::GameObject* hat = world().createObject("hat");
    auto* mesh = hat->addComponent<engine::MeshRenderer>();
    auto* copy = hat->addComponent<CopyMaterial>();
    copy->fromMaterial = body;
    world().frame(0.0f);

    EXPECT_EQ(mesh->sharedMaterial, skinned->material());
    EXPECT_NE(mesh->sharedMaterial, sceneMaterial); // the skinned renderer's own instance, not the scene's
    // The colour set on the scene's material must carry over, which shows that the instance is a
    // copy and not a blank material.
    EXPECT_EQ(mesh->sharedMaterial->color, sceneMaterial->color);
    EXPECT_EQ(hat->getComponent<CopyMaterial>(), nullptr);

    // With no fromMaterial set, the mesh keeps the material it had, and the component still
    // removes itself.
    engine::GameObject* lone = world().createObject("lone");
    auto* loneMesh = lone->addComponent<engine::MeshRenderer>();
    const auto loneMaterial = loneMesh->sharedMaterial;
    lone->addComponent<CopyMaterial>();
    world().frame(0.0f);
    EXPECT_EQ(loneMesh->sharedMaterial, loneMaterial);
    EXPECT_EQ(lone->getComponent<CopyMaterial>(), nullptr);
}

TEST_F(PresentationTest, TranslationIsChosenByTheGameLanguage) {
    struct Case {
        std::string language;
        // Blanks the French text only. The case {"fr", true} then expects "Play", so an empty
        // translation keeps the existing text instead of clearing it.
        bool frenchEmpty;
        std::string text;
    };
    // Codes without a translation field, the empty code and the upper-case "RU" all end at "Play",
    // the text both targets start with; matching is therefore case-sensitive.
    const std::vector<Case> cases = {
        {"ru", false, "Играть"}, {"ar", false, "العب"}, {"fr", false, "Jouer"}, {"vi", false, "Chơi"},
        {"pt", false, "Jogar"},  {"en", false, "Play"}, {"zh", false, "Play"},  {"", false, "Play"},
        {"RU", false, "Play"},   {"fr", true, "Play"},
    };
    for (const Case& c : cases) {
        for (bool canvass : {true, false}) {
            SCOPED_TRACE(c.language + (canvass ? " label" : " 3D text") + (c.frenchEmpty ? " no French" : ""));
            // The system language chooses the game's language, which the translation follows.
            world().setGameLanguage(engine::Translations::forSystem(c.language));
            engine::GameObject* o = inactive("t_play");
            auto* label = o->addComponent<engine::TextLabel>();
            auto* text3d = o->addComponent<engine::Text3D>();
            // Both targets start alike, so the one that canvass does not select can be checked for
            // being untouched.
            label->text = text3d->text = "Play";
            auto* translate = o->addComponent<translateLanguages>();
            translate->rus = "Играть";
            translate->Oman = "العب";
            translate->France = c.frenchEmpty ? "" : "Jouer";
            translate->Vietnam = "Chơi";
            translate->Brazil = "Jogar";
            translate->canvass = canvass;
            // Translation happens on activation, without a frame, so the language, the texts and
            // canvass must all be set before this call.
            o->setActive(true);
            // Only the target named by `canvass` changes.
            EXPECT_EQ(canvass ? label->text : text3d->text, c.text);
            EXPECT_EQ(canvass ? text3d->text : label->text, "Play");
        }
    }
}

TEST_F(PresentationTest, StarAndBackslashNBreakTheLine) {
    // Each star and each backslash followed by n gives its own line break, so the two stars ending
    // "a*b\nc**" give two. The fourth input is two backslashes and an n: the second backslash
    // pairs with the n, and the first stays in front of the break.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Jouer*maintenant", "Jouer\nmaintenant"},
        {"Jouer\\nmaintenant", "Jouer\nmaintenant"},
        {"a*b\\nc**", "a\nb\nc\n\n"},
        {"\\\\n", "\\\n"},
        {"sans saut", "sans saut"},
    };
    // One setting serves all the cases, since nothing in the loop changes the language.
    world().setGameLanguage("fr");
    for (const auto& [translation, shown] : cases) {
        SCOPED_TRACE(translation);
        engine::GameObject* o = inactive("t_text");
        auto* label = o->addComponent<engine::TextLabel>();
        auto* translate = o->addComponent<translateLanguages>();
        translate->France = translation;
        translate->canvass = true;
        o->setActive(true);
        EXPECT_EQ(label->text, shown);
    }
}

} // namespace
