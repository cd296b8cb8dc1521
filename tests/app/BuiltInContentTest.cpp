// The game's own content, played through the real executable: every scene of the build list loads, and
// the loading scene carries the receiver of native answers before anything asks the native side.
#include "DriveProcess.h"
#include "TempFolder.h"

#include "engine/content/ContentLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

namespace app_tests {
namespace {

using nlohmann::json;

// Reads the JSON files directly and starts no game, so it also covers labels in files that no
// scene loads.
TEST(BuiltInContent, EveryLabelTakesItsSizeFromTheTypeScale) {
    std::ifstream in(std::filesystem::path(DASH_CONTENT_DIR) / "type-scale.json");
    const json scale = json::parse(in);
    int labels = 0;
    // A std::function, since the lambda calls itself by name. It captures that name by reference,
    // so it must not outlive this test.
    const std::function<void(const json&, const std::string&)> walk = [&](const json& value, const std::string& file) {
        // A label that gives no fontSize is passed over and not counted.
        if (value.is_object() && value.value("type", "") == "TextLabel" && value.contains("fontSize")) {
            ++labels;
            const json& size = value["fontSize"];
            // The size must be the name of an entry in the scale: a plain number such as 24 fails,
            // and so does a name the scale does not hold.
            EXPECT_TRUE(size.is_string() && scale.contains(size.get<std::string>()))
                << file << ": \"" << value.value("text", "") << "\" is " << size.dump() << ", not a size of the scale";
        }
        // True for both objects and arrays; looping over an object visits its values. A label's
        // own members are walked too, so labels nested inside other values are found.
        if (value.is_structured())
            for (const auto& member : value) walk(member, file);
    };
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DASH_CONTENT_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream file(entry.path());
        walk(json::parse(file), entry.path().filename().string());
    }
    // Guards against a walk that matches nothing, which would otherwise pass in silence.
    EXPECT_GT(labels, 50);
}

TEST(BuiltInContent, EverySceneOfTheBuildListLoads) {
    // The list is read here in the test's own process, then each name is given to the executable,
    // so the two must agree on the content.
    const engine::ContentLibrary content{std::filesystem::path(DASH_CONTENT_DIR)};
    ASSERT_FALSE(content.buildList().empty());
    TempFolder data;
    DriveProcess game({"drive"});
    ASSERT_EQ(game.send({{"cmd", "start"}, {"data_dir", data.path().string()}})["ok"], true);
    for (const std::string& scene : content.buildList()) {
        const json answer = game.send({{"cmd", "load"}, {"scene", scene}});
        // An error answer has no scene, so value() gives an empty string and the message prints
        // the whole answer with its reason.
        EXPECT_EQ(answer.value("scene", ""), scene) << answer.dump();
    }
}

TEST(BuiltInContent, TheLoadingSceneHoldsTheReceiverThatAnnouncesItself) {
    TempFolder data;
    DriveProcess game({"drive"});
    ASSERT_EQ(game.send({{"cmd", "start"}, {"data_dir", data.path().string()}})["ok"], true);
    ASSERT_EQ(game.send({{"cmd", "load"}, {"index", 0}})["ok"], true);
    EXPECT_EQ(game.send({{"cmd", "find"}, {"component", "AdAndroidMessage"}})["objects"],
              json::array({"NativeReceiver"}));
    // The list must match exactly: one call and nothing before or after it.
    EXPECT_EQ(game.send({{"cmd", "native_calls"}})["calls"], json::parse(R"([{"method": "onReady", "arg": ""}])"));
}

TEST(BuiltInContent, AWardrobeCellsLockIsABadgeInACornerLeavingTheIconInSight) {
    TempFolder data;
    DriveProcess game({"drive"});
    ASSERT_EQ(game.send({{"cmd", "start"}, {"data_dir", data.path().string()}})["ok"], true);
    ASSERT_EQ(game.send({{"cmd", "load"}, {"scene", "MainMenu"}})["ok"], true);
    const json locks = game.send({{"cmd", "find"}, {"component", "LockSkin"}})["objects"];
    ASSERT_EQ(locks, json::array({"lock", "lock"})) << "one lock in each wardrobe's cell";
    // Asks the running game for one component field; the object is given by its path, since both
    // screens hold objects of the same names.
    const auto field = [&game](const std::string& object, const char* component, const char* name) {
        return game.send({{"cmd", "get"}, {"object", object}, {"component", component}, {"field", name}})["value"];
    };
    for (const char* screen : {"skinScreen", "hatScreen"}) {
        SCOPED_TRACE(screen);
        const std::string cell = std::string("Canvas/") + screen + "/cellTemplate";
        EXPECT_EQ(field(cell + "/lock", "Image", "sprite"), "ui/lock");
        const json cellSize = field(cell, "Image", "size"), lockSize = field(cell + "/lock", "Image", "size");
        const json iconSize = field(cell + "/skin_ico", "Image", "size");
        const json at = game.send({{"cmd", "object"}, {"name", cell + "/lock"}})["local_position"];
        // The share of the icon's square the badge covers: a corner, so the picture stays in sight.
        double covered = 1.0;
        for (int axis = 0; axis < 2; ++axis) {
            // The lock's offset is taken without its sign, so the sums below are the same
            // whichever corner it sits in. This relies on the icon being centred in the cell.
            const double half = lockSize[axis].get<double>() / 2, centre = std::abs(at[axis].get<double>());
            EXPECT_LE(centre + half, cellSize[axis].get<double>() / 2 + 1e-6) << "inside the cell";
            const double icon = iconSize[axis].get<double>() / 2;
            // Multiplies the overlapped share of each axis. A lock 40 wide centred 50 from the
            // middle of an icon 100 wide spans 30 to 70; the icon ends at 50, so 20 of 100 is
            // covered, or 0.2. The same on the other axis gives 0.04 of the area. No overlap on
            // either axis gives 0.
            covered *= std::max(0.0, std::min(centre + half, icon) - std::max(centre - half, -icon)) / (2 * icon);
        }
        EXPECT_LE(covered, 0.15) << "the lock covers more than a corner of the icon";
    }
    const json labels = game.send({{"cmd", "find"}, {"component", "TextLabel"}})["objects"];
    for (const json& name : labels) EXPECT_NE(name, "t_lock") << "no text printed over the cell's icon";
}

} // namespace
} // namespace app_tests
