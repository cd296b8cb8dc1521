// What an arena needs to play, checked when its file is loaded: the built-in scenes pass, and a scene that
// lacks what its kind of match needs is refused with every problem named.
#include "match/ArenaSceneCheck.h"

#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

using nlohmann::ordered_json;
using testing::HasSubstr;

namespace {

const std::filesystem::path kContent = DASH_CONTENT_DIR;

// Reads the scene afresh on each call, so a test may edit the result freely. A missing or
// malformed file ends in a parse exception rather than an empty scene.
ordered_json sceneFile(const std::string& name) {
    std::ifstream in(kContent / "scenes" / (name + ".json"));
    return ordered_json::parse(in);
}

/// The objects without those (at any depth, children added by overrides included) for which `drop` holds.
ordered_json without(ordered_json objects, const std::function<bool(const ordered_json&)>& drop) {
    // The survivors go into a new array, since erasing from the list while looping over it would
    // upset the loop.
    ordered_json kept = ordered_json::array();
    for (ordered_json& object : objects) {
        // A dropped object takes its whole subtree with it; its children are not looked at.
        if (drop(object)) continue;
        if (object.contains("children")) object["children"] = without(object["children"], drop);
        // Overrides are keyed by a path inside the placed template, and each may add children of
        // its own. Objects that the template itself brings are not written in the scene file and
        // so cannot be removed here.
        if (object.contains("overrides"))
            for (auto& [path, change] : object["overrides"].items())
                if (change.contains("children")) change["children"] = without(change["children"], drop);
        kept.push_back(std::move(object));
    }
    return kept;
}

ordered_json withoutObjects(const std::string& scene, const std::function<bool(const ordered_json&)>& drop) {
    ordered_json file = sceneFile(scene);
    file["objects"] = without(file["objects"], drop);
    return file;
}

// Matches any of the given names; an object without a name counts as "" and is kept. The predicate
// holds only a view of the caller's list, so it must be used within the same expression, as the
// calls to withoutObjects do.
auto named(std::initializer_list<const char*> names) {
    return [names](const ordered_json& o) {
        for (const char* n : names)
            if (o.value("name", "") == n) return true;
        return false;
    };
}

// Matches objects placed directly from this template. The name is copied into the predicate, which
// may therefore outlive the argument.
auto placing(const std::string& templateName) {
    return [templateName](const ordered_json& o) { return o.value("template", "") == templateName; };
}

/// Arena 1 with the manager's run speed set to `speed`.
ordered_json withSpeed(double speed) {
    ordered_json file = sceneFile("1");
    // Only top-level objects are searched. The assignment creates missing levels of the override
    // and replaces any component list already there, so the speed is the only manager field this
    // override still sets.
    for (ordered_json& o : file["objects"])
        if (o.value("template", "") == "arena/match")
            o["overrides"]["GameManager"]["components"] =
                ordered_json::array({{{"type", "GameManager"}, {"playerSpeed", speed}}});
    return file;
}

// Loads scene text through a real ContentLibrary with the arena check installed, so a test sees
// the same error text that loading a scene file would give.
class ArenaSceneCheckTest : public testing::Test {
protected:
    ArenaSceneCheckTest() {
        registerGameTypes();
        auto scenes = std::make_unique<engine::ContentLibrary>(kContent);
        // The world takes ownership of the library through its services, so the plain pointer is
        // kept before the move and stays valid as long as world_ does.
        library_ = scenes.get();
        library_->setSceneCheck(ArenaSceneCheck::problems);
        engine::Services services;
        services.scenes = std::move(scenes);
        world_ = std::make_unique<engine::World>(std::move(services));
        world_->log().setEcho(false);
    }

    /// The error of preparing the scene, or the empty text when it was taken.
    std::string refusal(const ordered_json& scene) {
        try {
            // The path is only a label: no such file is read, but the name must come back at the
            // front of the message. Exceptions of other types pass through and fail the test.
            library_->parseScene(*world_, scene.dump(), "scenes/x.json");
        } catch (const engine::ContentError& error) { return error.what(); }
        return {};
    }

    engine::ContentLibrary* library_ = nullptr;
    std::unique_ptr<engine::World> world_;
};

TEST_F(ArenaSceneCheckTest, EveryBuiltInSceneCanPlay) {
    for (const std::string& scene : library_->buildList()) EXPECT_EQ(refusal(sceneFile(scene)), "") << scene;
}

TEST_F(ArenaSceneCheckTest, ASceneThatLacksWhatItsMatchNeedsIsRefusedNamingEachProblem) {
    struct Case {
        const char* what;
        ordered_json scene;
        std::vector<std::string> said;
    };
    // Each case breaks a built-in scene in one way and lists texts the error must contain. The
    // speeds probe both ends of the range: 0 is itself refused, and 3e38 still fits in a float, so
    // it is the upper limit of 100 that stops it.
    const std::vector<Case> cases = {
        {"an arena without respawn points plays the tutorial, and has none of its objects",
         withoutObjects("1", placing("arena/respawn")),
         {"scenes/x.json: the scene cannot be played: ",
          "plays the tutorial, which lacks the objects \"Box_air\", \"Enemy\", \"arrowWeapon\", \"tutor1\", "
          "\"tutor2\", \"tutor3\"",
          "lacks a fighter tagged \"Player\""}},
        {"the tutorial without two of its panels",
         withoutObjects("tutorial", named({"tutor2", "Box_air"})),
         {"lacks the objects \"Box_air\", \"tutor2\""}},
        {"an arena without drop zones",
         withoutObjects("2", placing("arena/dropZone")),
         {"the arena has no drop zone (an object tagged \"ItemRespawn\")"}},
        {"a negative run speed", withSpeed(-1), {"GameManager.playerSpeed must be above 0 and at most 100, got -1"}},
        {"a run speed near the largest float", withSpeed(3e38), {"playerSpeed", "got 3e+38"}},
        {"a run speed of 0", withSpeed(0), {"playerSpeed", "got 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = refusal(c.scene);
        // A scene wrongly accepted gives an empty error, which fails on every expected part. The
        // order of the parts is not checked.
        for (const std::string& part : c.said) EXPECT_THAT(error, HasSubstr(part));
    }
}

} // namespace
