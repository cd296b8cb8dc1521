// The game's own scenes and templates, loaded in a game session on the real content: everything loads,
// each arena holds what a match of 20 needs, with its points, waypoints and drop zones clear of its walls,
// and the tutorial holds its own pieces.
#include "TempFolder.h"

#include "app/GameSession.h"
#include "engine/components/AudioSource.h"
#include "engine/components/Binding.h"
#include "engine/components/Button.h"
#include "engine/components/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "fighter/CameraMovement.h"
#include "fighter/Controll.h"
#include "match/GameManager.h"
#include "match/SceneContract.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

namespace app_tests {
namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vec3;

// DASH_CONTENT_DIR has to be defined by the build. The tests below read the content from there,
// both through the session and straight from the disk.
const fs::path kContent{DASH_CONTENT_DIR};

app::SessionOptions contentOptions(const fs::path& data) {
    app::SessionOptions o;
    o.lang = "C";
    o.dataDir = data;
    o.contentDir = kContent;
    return o;
}

/// A session on the real content and a fresh data folder, the log kept off standard error.
struct ContentSession {
    // The order of these two members matters: session is built from data.path(), so the folder
    // must exist first, and members are destroyed in reverse, so the session ends before its
    // folder goes.
    TempFolder data;
    app::GameSession session{contentOptions(data.path())};

    // Switching the echo off leaves the lines in the log itself, where load() picks up the last
    // one to explain a scene that did not come up.
    ContentSession() { session.world().log().setEcho(false); }
    engine::World& world() { return session.world(); }

    /// Loads the scene: its creation steps have run, its first-frame steps have not.
    void load(const std::string& scene) {
        // The new scene is checked only after a frame, and that frame is zero seconds long, so no
        // game time has passed when a test looks at its objects. A failed ASSERT leaves only this
        // function, not the test that called it.
        world().loadScene(scene);
        world().frame(0.0f);
        ASSERT_EQ(world().activeScene(), scene) << world().log().lines().back();
    }
};

/// Every template file's name, as scenes and fields name it ("fighters/skin3").
std::vector<std::string> templateNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(kContent / "templates"))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(fs::relative(entry.path(), kContent / "templates").replace_extension().generic_string());
    // A directory walk has no promised order; sorting makes the tests visit the templates in the
    // same order everywhere.
    std::sort(names.begin(), names.end());
    return names;
}

/// A wall's footprint on the ground.
struct Footprint {
    float minX, maxX, minZ, maxZ;
    // The margin widens the rectangle on all four sides, and the edge itself counts as clear. A
    // wall from x 1 to 5 with margin 0.5 covers x 0.6 and 5.4, but not 0.5 or 5.5. Both axes must
    // match, so a point beside the wall is clear even if its z falls within it.
    bool covers(float x, float z, float margin) const {
        return x > minX - margin && x < maxX + margin && z > minZ - margin && z < maxZ + margin;
    }
};

// Takes each wall's world scale as its full width and depth, so a wall at x 3 with scale 4 spans 1
// to 5. This holds for walls that stand square to the axes and whose collider fills a unit cube;
// rotation and the collider's own fields are not read.
std::vector<Footprint> wallsOf(engine::World& world) {
    std::vector<Footprint> walls;
    const int wall = engine::Layers::fromName(contract::layer::Wall);
    for (const auto& o : world.objects()) {
        // Both conditions are needed: an object on the wall layer without a box collider is left
        // out, and so is a box collider on another layer.
        if (o->layer() != wall || !o->getComponent<engine::BoxCollider>()) continue;
        const Vec3 p = o->transform().position();
        const Vec3 s = o->transform().lossyScale();
        walls.push_back({p.x - s.x / 2, p.x + s.x / 2, p.z - s.z / 2, p.z + s.z / 2});
    }
    return walls;
}

// Looks at direct children only, so a piece that has slipped one level deeper counts as lacking.
bool hasChild(const GameObject& o, const char* name) {
    const auto& children = o.transform().children();
    return std::any_of(children.begin(), children.end(), [&](const GameObject* c) { return c->name() == name; });
}

TEST(ArenaContent, EverySceneOfTheBuildListAndEveryTemplateLoads) {
    ContentSession s;
    const std::vector<std::string> scenes = s.world().scenes().buildList();
    // The comparison covers the order as well as the names, since a scene can also be loaded by
    // its index in this list.
    EXPECT_EQ(scenes, (std::vector<std::string>{"loading", "firstStart", "MainMenu", "tutorial", "1", "2", "3", "4"}));
    for (const std::string& scene : scenes) {
        SCOPED_TRACE("scene " + scene);
        // A scene that throws is reported under its traced name and the loop goes on, so one run
        // shows every broken scene.
        EXPECT_NO_THROW(s.world().scenes().sceneRoots(s.world(), scene));
    }
    const std::vector<std::string> templates = templateNames();
    // With an empty list the loop below would pass without having checked anything.
    ASSERT_FALSE(templates.empty());
    for (const std::string& name : templates) {
        SCOPED_TRACE("template " + name);
        // Starting from null means that a template that throws also fails the second check instead
        // of leaving an unset pointer to compare.
        GameObject* root = nullptr;
        EXPECT_NO_THROW(root = s.world().scenes().templateRoot(s.world(), name));
        EXPECT_NE(root, nullptr);
    }
}

TEST(ArenaContent, TheSharedTemplateListsHoldEverySkinHatItemGunAndEffect) {
    ContentSession s;
    s.load("1");
    const auto* gm = s.world().find(contract::arena::GameManager)->getComponent<GameManager>();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->Skins.size(), 12u);
    EXPECT_EQ(gm->Hats.size(), 8u);
    EXPECT_EQ(gm->WeaponSkins.size(), 4u);
    EXPECT_EQ(gm->Effects.size(), 3u);
    // This count is an ASSERT because the loop uses the same index for contract::item::names, and
    // the order of the items must match the order of those names.
    ASSERT_EQ(gm->Items.size(), 8u);
    for (std::size_t i = 0; i < gm->Items.size(); ++i) {
        const GameObject* item = gm->Items[i].get();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->name(), contract::item::names[i]) << "the pick-up code tests the item's name";
        EXPECT_EQ(item->tag(), contract::tag::Item);
    }
    // A set drops duplicates, so with 12 skins it reaches 12 entries only if no two of them share
    // an icon.
    std::set<std::string> icons;
    for (const auto& skin : gm->Skins) {
        const auto* record = skin->getComponent<Controll>();
        ASSERT_NE(record, nullptr);
        EXPECT_FALSE(record->Bot);
        EXPECT_EQ(skin->tag(), contract::tag::Player);
        icons.insert(record->Icon);
        // The knife hangs four levels below the fighter, where the hat and the guns go.
        const GameObject* up = record->weapon.get();
        ASSERT_NE(up, nullptr);
        // Climbs one parent per step and stops early at a missing one. From the knife, three steps
        // pass through the holders between and the fourth must land on the skin's root; a knife
        // hung higher ends on null or on another object.
        for (int level = 0; level < 4 && up; ++level) up = up->transform().parent();
        EXPECT_EQ(up, skin.get());
        for (const char* child :
             {contract::fighter::skin, contract::fighter::deadAnim, contract::fighter::texture,
              contract::fighter::downCircle, contract::fighter::effect_speed, contract::fighter::effect_slash,
              contract::fighter::wayCircle, contract::fighter::playerName, contract::fighter::RefreshSlash,
              contract::fighter::RefreshKiller, contract::fighter::shieldEffect})
            EXPECT_TRUE(hasChild(*skin, child)) << skin->name() << " lacks " << child;
    }
    EXPECT_EQ(icons.size(), 12u) << "each skin shows its own icon in the wardrobe";
}

// The parameter is the scene's name. Each arena becomes a test of its own with a fresh session, so
// a failure in one does not hide the others.
class EachArena : public ::testing::TestWithParam<const char*> {};

TEST_P(EachArena, HoldsWhatAMatchOfTwentyNeedsClearOfItsWalls) {
    ContentSession s;
    s.load(GetParam());
    engine::World& w = s.world();
    for (const char* name : {contract::arena::GameManager, contract::arena::PausePanel, contract::arena::GameFinished,
                             contract::arena::t_countPlayers, contract::arena::waitPlayers,
                             contract::arena::gameStarting, contract::arena::t_textStarting, contract::arena::b_nothx,
                             contract::arena::tutorialMove, contract::arena::t_levelL, contract::arena::t_levelR,
                             contract::arena::t_killsMax, contract::arena::t_killsRow, contract::arena::t_endStatus,
                             contract::arena::t_goldEarn, contract::arena::RateUsWindow, contract::arena::map,
                             contract::arena::t_itemUp, contract::arena::t_doubleKill})
        EXPECT_NE(w.findAny(name), nullptr) << name;
    for (const char* name : contract::arena::placeRows) EXPECT_NE(w.findAny(name), nullptr) << name;
    for (const char* name : contract::arena::progressCells) EXPECT_NE(w.findAny(name), nullptr) << name;
    for (const char* name :
         {contract::sound::s_click, contract::sound::s_rewardWindow, contract::sound::s_timer,
          contract::sound::s_startPlaying, contract::sound::s_createPlayer, contract::sound::s_victory,
          contract::sound::s_steps, contract::sound::s_slide, contract::sound::s_getSword, contract::sound::s_gunreload,
          contract::sound::s_flame, contract::sound::s_chainsaw, contract::sound::s_speedUp, contract::sound::s_iOther,
          contract::sound::s_iShield, contract::sound::s_kill, contract::sound::s_shotgun, contract::sound::s_kickHit,
          contract::sound::s_death}) {
        // The lookup and the component are tested in one expression, so a missing object is
        // reported by its name and is never dereferenced.
        const GameObject* sound = w.findAny(name);
        EXPECT_TRUE(sound && sound->getComponent<engine::AudioSource>()) << name;
    }

    const std::vector<Footprint> walls = wallsOf(w);
    // The clearance checks below loop over this list, so without a minimum a scene whose walls
    // were not recognised would pass them all.
    ASSERT_GE(walls.size(), 8u);
    // The manager has placed the player on one of the 20 points; that point goes at the end of the frame,
    // and its tag stays until then.
    const auto points = w.findWithTag(contract::tag::Respawn);
    // The point already used by the player is still counted here, which is why the number is the
    // full 20 and not 19.
    EXPECT_EQ(points.size(), 20u);
    const auto pivots = w.findWithTag(contract::tag::Pivot);
    EXPECT_GE(pivots.size(), 12u);
    const auto zones = w.findWithTag(contract::tag::ItemRespawn);
    EXPECT_GE(zones.size(), 2u);
    // A fighter (radius 0.45) stands on each point and walks to each waypoint; a box may land anywhere
    // in a zone. None of them may sit in a wall.
    for (const auto* group : {&points, &pivots})
        for (const GameObject* o : *group) {
            // Only x and z count, as footprints have no height. The margin of 0.5 is the fighter's
            // radius of 0.45 plus 0.05 to spare.
            const Vec3 p = o->transform().position();
            for (const Footprint& f : walls)
                EXPECT_FALSE(f.covers(p.x, p.z, 0.5f)) << o->name() << " at " << p.x << ", " << p.z;
        }
    for (const GameObject* zone : zones) {
        // Each zone is tried at nine points: its centre, its four corners and the middles of its
        // four sides. A zone at x 4 with scale 6 is tried at x 1, 4 and 7, each with three values
        // of z.
        const Vec3 p = zone->transform().position();
        const Vec3 sc = zone->transform().localScale();
        for (float x : {p.x - sc.x / 2, p.x, p.x + sc.x / 2})
            for (float z : {p.z - sc.z / 2, p.z, p.z + sc.z / 2})
                for (const Footprint& f : walls) EXPECT_FALSE(f.covers(x, z, 0.5f)) << "zone point " << x << ", " << z;
    }
}

// The names are strings because scenes are loaded by name. GoogleTest numbers the instances from
// zero, so a failure in EachArena/0 concerns scene 1.
INSTANTIATE_TEST_SUITE_P(Arenas, EachArena, ::testing::Values("1", "2", "3", "4"));

TEST(ArenaContent, EachArenaHasAWallLayoutOfItsOwn) {
    std::vector<std::set<std::pair<long, long>>> layouts;
    for (const char* arena : contract::scene::arenas) {
        // Each arena gets a new session, so no object of the arena before it can show up among its
        // walls.
        ContentSession s;
        s.load(arena);
        std::set<std::pair<long, long>> centres;
        // The two edges add up to twice the centre, and times 5 that gives the centre in tenths of
        // a unit: edges 1 and 5 give 30, for a centre at 3.0. Rounding to whole tenths keeps float
        // noise from making equal layouts look different. Sizes play no part in the comparison.
        for (const Footprint& f : wallsOf(s.world()))
            centres.insert({std::lround((f.minX + f.maxX) * 5), std::lround((f.minZ + f.maxZ) * 5)});
        // The arena is compared with the earlier ones before it joins the list, so it never meets
        // itself and each pair is compared once.
        for (const auto& other : layouts) EXPECT_NE(centres, other) << "arena " << arena;
        layouts.push_back(centres);
    }
}

TEST(ArenaContent, EveryButtonOfTheMatchScreensCallsItsManagerOperation) {
    const struct {
        const char* button;
        const char* op;
    } table[] = {
        {"b_nothx", "ButtonNoThx"},     {"b_claim3", "ButtonClaim3"},       {"b_rateIt", "ButtonRateIt"},
        {"b_noRate", "ButtonNoRate"},   {"b_closeRate", "ButtonCloseRate"}, {"b_pause", "GamePause"},
        {"b_continue", "GameContinue"}, {"b_restart", "GameReStart"},       {"b_menu", "GameMenu"},
    };
    // The tutorial is included because its scene carries the same match screens and needs the same
    // buttons.
    for (const char* scene : {"1", "2", "3", "4", "tutorial"}) {
        ContentSession s;
        s.load(scene);
        const GameObject* manager = s.world().find(contract::arena::GameManager);
        for (const auto& row : table) {
            SCOPED_TRACE(std::string(scene) + " " + row.button);
            const GameObject* o = s.world().findAny(row.button);
            ASSERT_NE(o, nullptr);
            const auto* button = o->getComponent<engine::Button>();
            ASSERT_NE(button, nullptr);
            // Exactly one handler is wanted: none would make the index below invalid, and a second
            // one would run another operation on the same click.
            ASSERT_EQ(button->onClick.size(), 1u);
            EXPECT_EQ(button->onClick[0].op, row.op);
            // Compares the object itself and not its name, so a handler bound to some other object
            // fails even if the operation's name is right.
            EXPECT_EQ(button->onClick[0].target.get(), manager);
        }
    }
}

TEST(ArenaContent, TheTutorialPlacesItsFighterOpponentAirBoxAndHints) {
    ContentSession s;
    s.load(contract::scene::tutorial);
    engine::World& w = s.world();
    EXPECT_TRUE(w.findWithTag(contract::tag::Respawn).empty()) << "no respawn point makes the manager run the tutorial";
    const auto* gm = w.find(contract::arena::GameManager)->getComponent<GameManager>();
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(gm->tutorial);
    for (const char* name :
         {contract::arena::Box_air, contract::arena::Enemy, contract::arena::arrowWeapon, contract::arena::tutor1,
          contract::arena::tutor2, contract::arena::tutor3, contract::arena::tutorialMove})
        EXPECT_NE(w.findAny(name), nullptr) << name;
    // The opponent keeps its name (its nickname label is off), so the manager finds it on its first frame.
    const GameObject* enemy = w.findAny(contract::arena::Enemy);
    // These are ASSERTs because the next lines go through the pointers; the loop above has only
    // reported a missing name and carried on.
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(enemy->getComponent<Controll>(), nullptr);
    EXPECT_TRUE(enemy->getComponent<Controll>()->Bot);
    // The scene, not the manager, points the follow camera at the player's fighter.
    const auto* camera = w.findObjectOfType<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    const auto* follow = camera->gameObject().getComponent<CameraMovement>();
    ASSERT_NE(follow, nullptr);
    // Needed beside the comparison below, which would also hold if both references were null.
    EXPECT_NE(follow->hero.get(), nullptr);
    EXPECT_EQ(follow->hero.get(), gm->PlayerCharacter.get());
}

} // namespace
} // namespace app_tests
