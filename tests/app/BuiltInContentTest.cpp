// The game's own content, played through the real executable: every scene of the build list loads, and
// the loading scene carries the receiver of native answers before anything asks the native side.
#include "DriveProcess.h"
#include "TempFolder.h"

#include "engine/content/ContentLibrary.h"

#include <gtest/gtest.h>

namespace app_tests {
namespace {

using nlohmann::json;

TEST(BuiltInContent, EverySceneOfTheBuildListLoads) {
    const engine::ContentLibrary content{std::filesystem::path(DASH_CONTENT_DIR)};
    ASSERT_FALSE(content.buildList().empty());
    TempFolder data;
    DriveProcess game({"drive"});
    ASSERT_EQ(game.send({{"cmd", "start"}, {"data_dir", data.path().string()}})["ok"], true);
    for (const std::string& scene : content.buildList()) {
        const json answer = game.send({{"cmd", "load"}, {"scene", scene}});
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
    EXPECT_EQ(game.send({{"cmd", "native_calls"}})["calls"], json::parse(R"([{"method": "onReady", "arg": ""}])"));
}

TEST(BuiltInContent, AWardrobeCellsLockIsAPictureWithNoTextAcrossTheIcon) {
    TempFolder data;
    DriveProcess game({"drive"});
    ASSERT_EQ(game.send({{"cmd", "start"}, {"data_dir", data.path().string()}})["ok"], true);
    ASSERT_EQ(game.send({{"cmd", "load"}, {"scene", "MainMenu"}})["ok"], true);
    const json locks = game.send({{"cmd", "find"}, {"component", "LockSkin"}})["objects"];
    ASSERT_EQ(locks, json::array({"lock", "lock"})) << "one lock in each wardrobe's cell";
    for (const char* screen : {"skinScreen", "hatScreen"}) {
        const std::string lock = std::string("Canvas/") + screen + "/cellTemplate/lock";
        // A shackle (the ring picture) over a plain body.
        for (const auto& [part, sprite] : {std::pair{"lockShackle", "ring"}, std::pair{"lockBody", ""}}) {
            const json answer =
                game.send({{"cmd", "get"}, {"object", lock + "/" + part}, {"component", "Image"}, {"field", "sprite"}});
            EXPECT_EQ(answer.value("value", json()), sprite) << lock << "/" << part << ": " << answer.dump();
        }
    }
    const json labels = game.send({{"cmd", "find"}, {"component", "TextLabel"}})["objects"];
    for (const json& name : labels) EXPECT_NE(name, "t_lock") << "no text printed over the cell's icon";
}

} // namespace
} // namespace app_tests
