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

} // namespace
} // namespace app_tests
