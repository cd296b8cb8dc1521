// The minimap: markers placed by their target's offset from the player's fighter, hidden far up the
// panel out of range, and gone with their targets.
#include "match/miniMap.h"
#include "engine/components/EngineTypes.h"
#include "engine/components/Image.h"
#include "engine/components/SpriteRenderer.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "fighter/Controll.h"
#include "match/GameManager.h"
#include "match/ItemBadge.h"
#include "match/MatchTypes.h"
#include "match/miniMapPic.h"
#include "match/miniMapWalls.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Sets up a world with a map panel, a player's fighter and a match manager, then checks where
// markers land on the panel and when they go away. CreateOnMap hangs a copy of a marker template
// under the panel for a given target. In the next frame that marker turns the target's offset from
// manager->PlayerCharacter into its own local position. Tests therefore create a marker, fetch it
// with lastMarker() and then run a frame, holding it through engine::Ref because a frame may
// destroy it. Wall marks work differently: their whole layer is shifted as the player moves.
class MiniMapTest : public testing::Test {
protected:
    void SetUp() override {
        // Types are registered before the first addComponent. SetUp runs once for each test in the
        // same process, so both calls must bear being repeated.
        engine::registerEngineTypes();
        registerMatchTypes();
        world.log().setEcho(false);

        fighterMarker = world.createPrototype("imposter");
        fighterMarker->addComponent<miniMapPic>();
        itemMarker = world.createPrototype("itm");
        itemMarker->transform().setLocalEulerAngles({0.0f, 0.0f, 30.0f});
        itemMarker->addComponent<miniMapPic>();

        // The panel sits away from the origin, turned and scaled: markers keep to their local values.
        engine::GameObject* panel = world.createObject("map");
        // A marker placed by world values would fail on such a panel: under a scale of 2, the
        // expected local scale of 0.063 is 0.126 in the world.
        panel->transform().setPosition({100.0f, 50.0f, 0.0f});
        panel->transform().setLocalEulerAngles({0.0f, 0.0f, 15.0f});
        panel->transform().setLocalScale(engine::Vec3(2.0f));
        map = panel->addComponent<miniMap>();
        map->imposter = fighterMarker;
        map->itm = itemMarker;

        player = world.createObject("Player1234");
        player->setTag("Player");
        // Standing off the origin keeps offsets and absolute positions apart. A bot at offset (10,
        // 0, 20) stands at (15, 1, 17); without subtracting the player's place it would show at
        // (0.3, 0.34) instead of (0.2, 0.4).
        player->transform().setPosition({5.0f, 1.0f, -3.0f});
        manager = addManager(player);
    }

    // The match manager in menu mode, so it only holds its fields.
    GameManager* addManager(engine::GameObject* playerCharacter) {
        engine::GameObject* o = world.createObject("GameManager");
        // The object stays inactive while the component is added and filled, so inMenu and
        // PlayerCharacter are already set when it is activated.
        o->setActive(false);
        auto* gm = o->addComponent<GameManager>();
        gm->inMenu = true;
        gm->PlayerCharacter = playerCharacter;
        o->setActive(true);
        return gm;
    }

    // The offset counts from where the player stands at the time of the call, so moving the player
    // later changes it. Bots carry the same "Player" tag as the player's own fighter.
    engine::GameObject* bot(const engine::Vec3& offset) {
        engine::GameObject* b = world.createObject("Bot");
        b->setTag("Player");
        b->transform().setPosition(player->transform().position() + offset);
        // Alive: the fighter record is there; kept from running so the test places the bot alone.
        b->addComponent<Controll>()->setEnabled(false);
        return b;
    }

    // The marker made last, under the panel.
    engine::GameObject* lastMarker() const {
        const auto& children = map->transform().children();
        return children.empty() ? nullptr : children.back();
    }

    // The world owns the objects and the pointers below merely refer to them. A pointer is stale
    // once its object has been destroyed, as happens to `player` in one test.
    engine::World world;
    engine::GameObject* fighterMarker = nullptr;
    engine::GameObject* itemMarker = nullptr;
    miniMap* map = nullptr;
    engine::GameObject* player = nullptr;
    GameManager* manager = nullptr;
};

TEST_F(MiniMapTest, AMarkerIsAChildOfThePanelAtItsOriginWithTheMarkerScale) {
    engine::GameObject* b = bot({10.0f, 0.0f, 20.0f});
    map->CreateOnMap(b);
    engine::GameObject* marker = lastMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->name(), "imposter");
    // No frame has run yet, so the marker is still unplaced; the bot's offset would put it at
    // (0.2, 0.4).
    EXPECT_EQ(marker->transform().localPosition(), engine::Vec3(0.0f));
    EXPECT_EQ(marker->transform().localEulerAngles(), engine::Vec3(0.0f));
    EXPECT_EQ(marker->transform().localScale(), engine::Vec3(0.063f));
    auto* pic = marker->getComponent<miniMapPic>();
    EXPECT_EQ(pic->target.get(), b);
    EXPECT_TRUE(pic->activate);
    EXPECT_TRUE(pic->Impostor);

    engine::GameObject* item = world.createObject("Shotgun");
    item->setTag("Item");
    map->CreateOnMap(item);
    EXPECT_EQ(lastMarker()->name(), "itm");
    EXPECT_FALSE(lastMarker()->getComponent<miniMapPic>()->Impostor);
    EXPECT_EQ(map->transform().childCount(), 2u);
}

TEST_F(MiniMapTest, MarkersSitAtTheGroundOffsetAndOutOfRangeOnesGoFarUpThePanel) {
    struct Case {
        engine::Vec3 offset; // world offset from the player
        engine::Vec2 local;  // the marker's local x and y on the panel
    };
    // One world unit is 0.02 on the panel and world z becomes local y. An axis beyond 30 units
    // adds 999 to y. For x = 31 that makes y 999, which is itself out of range and gets another
    // 999, giving 1998. For z = 31 it happens once: 0.62 + 999 = 999.62.
    const std::vector<Case> cases = {
        {{10.0f, 0.0f, 20.0f}, {0.2f, 0.4f}},
        {{10.0f, 7.0f, 20.0f}, {0.2f, 0.4f}}, // the height is not used
        {{25.0f, 0.0f, 0.0f}, {0.5f, 0.0f}},
        {{-30.0f, 0.0f, 30.0f}, {-0.6f, 0.6f}}, // the edge is still shown
        // Out on x: pushed up once for x, and once more since y is then out as well.
        {{31.0f, 0.0f, 0.0f}, {0.62f, 1998.0f}},
        {{-31.0f, 0.0f, 5.0f}, {-0.62f, 1998.1f}},
        {{0.0f, 0.0f, 31.0f}, {0.0f, 999.62f}},
        {{0.0f, 0.0f, -31.0f}, {0.0f, 998.38f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y << ", " << c.offset.z);
        map->CreateOnMap(bot(c.offset));
        const engine::Ref<engine::GameObject> marker = lastMarker();
        world.frame(0.02f);
        ASSERT_TRUE(marker);
        const engine::Vec3 local = marker->transform().localPosition();
        EXPECT_NEAR(local.x, c.local.x, 1e-4f);
        // The tolerance is wider than for x because floats near 1998 lie about 0.00012 apart, more
        // than 1e-4.
        EXPECT_NEAR(local.y, c.local.y, 1e-3f);
        EXPECT_EQ(local.z, 0.0f);
    }
}

TEST_F(MiniMapTest, AMarkerHiddenByDistanceComesBackWhenItsTargetDoes) {
    engine::GameObject* b = bot({40.0f, 0.0f, 0.0f});
    map->CreateOnMap(b);
    const engine::Ref<engine::GameObject> marker = lastMarker();
    world.frame(0.02f);
    ASSERT_TRUE(marker);
    EXPECT_GT(marker->transform().localPosition().y, 999.0f);
    // The player walks towards the bot.
    player->transform().setPosition(b->transform().position() - engine::Vec3(0.0f, 0.0f, 10.0f));
    // The offset is now (0, 0, 10), which gives (0, 0.2). The earlier push up the panel must not
    // linger, so y has to be worked out afresh each frame.
    world.frame(0.02f);
    ASSERT_TRUE(marker);
    EXPECT_NEAR(marker->transform().localPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(marker->transform().localPosition().y, 0.2f, 1e-4f);
}

TEST_F(MiniMapTest, AnItemsMarkerShowsTheItemsPictureAndOthersKeepTheTemplates) {
    // The templates get an Image in this test alone. Elsewhere markers are made from templates
    // without one, and CreateOnMap has to cope with that.
    itemMarker->addComponent<engine::Image>()->sprite = "circle";
    fighterMarker->addComponent<engine::Image>()->sprite = "circle";
    engine::GameObject* shield = world.createObject("Shield");
    shield->setTag("Item");
    engine::GameObject* icon = world.createObject("Icon", shield);
    icon->addComponent<engine::SpriteRenderer>()->sprite = "items/Shield";
    shield->addComponent<ItemBadge>()->icon = icon;
    engine::GameObject* plain = world.createObject("Cam");
    plain->setTag("Item");

    const auto markerSprite = [&](engine::GameObject* target) {
        map->CreateOnMap(target);
        return lastMarker()->getComponent<engine::Image>()->sprite;
    };
    EXPECT_EQ(markerSprite(shield), "items/Shield");
    // This marker is made after the shield's, so a sprite written into the template instead of the
    // copy would show up here.
    EXPECT_EQ(markerSprite(plain), "circle") << "an item without a badge keeps the marker's own picture";
    EXPECT_EQ(markerSprite(bot({1.0f, 0.0f, 0.0f})), "circle");
    EXPECT_EQ(itemMarker->getComponent<engine::Image>()->sprite, "circle") << "the template itself is unchanged";
}

TEST_F(MiniMapTest, AnItemMarkerGoesWithItsItem) {
    engine::GameObject* item = world.createObject("Speed");
    item->setTag("Item");
    item->transform().setPosition({0.0f, 0.0f, 0.0f});
    map->CreateOnMap(item);
    engine::GameObject* marker = lastMarker();
    const engine::Ref<engine::GameObject> markerRef = marker;
    world.frame(0.02f);
    ASSERT_TRUE(markerRef);
    // The item is removed at the end of the next frame, and the marker first misses it in the
    // frame after that. Hence two frames, with the marker still present between them.
    world.destroy(item); // picked up
    world.frame(0.02f);
    EXPECT_TRUE(markerRef); // gone at the end of the frame that finds the item missing
    world.frame(0.02f);
    EXPECT_FALSE(markerRef);
    EXPECT_EQ(map->transform().childCount(), 0u);
}

TEST_F(MiniMapTest, WithoutAPlayersFighterAMarkerRemovesItselfOnItsFirstFrame) {
    // One frame is enough here: the fighter is already missing when the marker first looks, and
    // the marker is removed at the end of that same frame.
    manager->PlayerCharacter = nullptr;
    map->CreateOnMap(bot({1.0f, 0.0f, 1.0f}));
    const engine::Ref<engine::GameObject> marker = lastMarker();
    world.frame(0.02f);
    EXPECT_FALSE(marker);

    // Nor without a match manager at all.
    manager->gameObject().setActive(false);
    // With the fighter set again, the inactive manager is the one thing left that can make the
    // marker go.
    manager->PlayerCharacter = player;
    map->CreateOnMap(bot({1.0f, 0.0f, 1.0f}));
    const engine::Ref<engine::GameObject> second = lastMarker();
    world.frame(0.02f);
    EXPECT_FALSE(second);
}

TEST_F(MiniMapTest, ABotsMarkerGoesAtItsDeathWhileItsBodyStays) {
    engine::GameObject* b = bot({3.0f, 0.0f, 4.0f});
    map->CreateOnMap(b);
    const engine::Ref<engine::GameObject> marker = lastMarker();
    world.frame(0.02f);
    ASSERT_TRUE(marker);
    world.destroy(b->getComponent<Controll>()); // what a death does to the fighter record
    b->setTag("Untagged");
    // The first frame ends with the fighter record gone and the second lets the marker react. The
    // bot object itself still exists, so a marker that checked only for its target object would
    // stay.
    world.frame(0.02f);
    world.frame(0.02f);
    EXPECT_FALSE(marker);
    EXPECT_NE(world.find("Bot"), nullptr);
}

TEST_F(MiniMapTest, MarkersGoWhenThePlayersFighterIsGone) {
    map->CreateOnMap(bot({3.0f, 0.0f, 4.0f}));
    const engine::Ref<engine::GameObject> marker = lastMarker();
    world.frame(0.02f);
    ASSERT_TRUE(marker);
    world.destroy(player);
    world.frame(0.02f);
    world.frame(0.02f);
    EXPECT_FALSE(marker);
}

TEST_F(MiniMapTest, MissingMarkerTemplateIsLoggedAndMakesNoMarker) {
    map->itm = nullptr;
    const std::size_t before = world.log().lines().size();
    engine::GameObject* item = world.createObject("Cam");
    item->setTag("Item");
    map->CreateOnMap(item);
    EXPECT_EQ(map->transform().childCount(), 0u);
    ASSERT_EQ(world.log().lines().size(), before + 1);
    EXPECT_EQ(world.log().lines().back(), "miniMap on \"map\": no marker template for \"Cam\"");
    // A fighter still gets its marker.
    map->CreateOnMap(bot({1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(map->transform().childCount(), 1u);
}

TEST_F(MiniMapTest, WallsAreMarkedByTheirGroundFootprintAndTheirLayerFollowsThePlayer) {
    const int wallLayer = engine::Layers::fromName("Wall");
    const auto wall = [&](const char* name, engine::Vec3 at, engine::Vec3 scale, float turn, int layer) {
        engine::GameObject* o = world.createObject(name);
        o->setLayer(layer);
        o->transform().setPosition(at);
        o->transform().setLocalScale(scale);
        o->transform().setLocalEulerAngles({0.0f, turn, 0.0f});
        o->addComponent<engine::BoxCollider>();
        return o;
    };
    // A long wall along x, one turned a quarter (so it runs along z), and a box on another layer.
    wall("north", {0.0f, 0.75f, 18.5f}, {38.0f, 2.5f, 1.0f}, 0.0f, wallLayer);
    // After a quarter turn its length of 10 lies along z, so the mark is 1 x 0.02 = 0.02 wide and
    // 10 x 0.02 = 0.2 high.
    wall("east", {18.5f, 0.75f, 0.0f}, {10.0f, 2.5f, 1.0f}, 90.0f, wallLayer);
    wall("crate", {3.0f, 0.5f, 3.0f}, {1.0f, 1.0f, 1.0f}, 0.0f, 0);
    engine::GameObject* markTemplate = world.createPrototype("WallMark");
    engine::GameObject* layerObject = world.createObject("walls", &map->gameObject());
    auto* walls = layerObject->addComponent<miniMapWalls>();
    // The template has to be in place before the first frame, which is when the marks are made.
    walls->mark = markTemplate;

    world.frame(0.02f);
    const auto& marks = layerObject->transform().children();
    ASSERT_EQ(marks.size(), 2u) << "only the walls are marked";
    const auto near = [](engine::Vec3 a, engine::Vec3 b) { return glm::length(a - b) < 1e-4f; };
    EXPECT_TRUE(near(marks[0]->transform().localPosition(), {0.0f, 0.37f, 0.0f}));
    EXPECT_TRUE(near(marks[0]->transform().localScale(), {0.76f, 0.02f, 1.0f}));
    EXPECT_TRUE(near(marks[1]->transform().localPosition(), {0.37f, 0.0f, 0.0f}));
    EXPECT_TRUE(near(marks[1]->transform().localScale(), {0.02f, 0.2f, 1.0f})) << "the turned wall runs along z";
    // The whole layer stands off by the player's place, so a wall 23.5 units north of the player sits
    // 0.47 map units up the panel, as a marker would.
    EXPECT_TRUE(near(layerObject->transform().localPosition(), {-0.1f, 0.06f, 0.0f}));
    // The layer sits at minus the player's ground position times 0.02: (5, -3) gave (-0.1, 0.06),
    // and (-2, 4) gives (0.04, -0.08).
    player->transform().setPosition({-2.0f, 1.0f, 4.0f});
    world.frame(0.02f);
    EXPECT_TRUE(near(layerObject->transform().localPosition(), {0.04f, -0.08f, 0.0f}));
}

} // namespace
