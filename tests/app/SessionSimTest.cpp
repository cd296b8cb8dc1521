// A player's session played the way `dash-arena sim` without a scene plays it: from the start-up scenes
// through the menu's Play, the tutorial first on a fresh player, the games after it, and the stored
// progress the summary reports.
#include "TempFolder.h"

#include "app/SessionSim.h"
#include "platform/sqlite/SqliteSettingsStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

namespace app_tests {
namespace {

using nlohmann::json;

app::SessionSimOptions sessionOptions(const std::string& dataDir, int matches) {
    app::SessionSimOptions o;
    o.matches = matches;
    o.session.seed = 7;
    o.session.dataDir = dataDir;
    o.session.native = app::NativeSide::Desktop;
    o.session.contentDir = DASH_CONTENT_DIR;
    o.session.lang = "C";
    return o;
}

bool reached(const app::SessionSimReport& report, const std::string& scene) {
    return std::find(report.scenes.begin(), report.scenes.end(), scene) != report.scenes.end();
}

TEST(SessionSim, FreshPlayerGoesThroughTheTutorialThenPlaysTheGamesAndKeepsTheProgress) {
    TempFolder data;
    const app::SessionSimReport report = app::SessionSim::run(sessionOptions(data.path().string(), 2));
    for (const char* scene : {"loading", "firstStart", "MainMenu", "tutorial"})
        EXPECT_TRUE(reached(report, scene)) << scene;
    ASSERT_EQ(report.games.size(), 3u) << "the tutorial, then two games";
    EXPECT_EQ(report.games[0].scene, "tutorial");
    EXPECT_EQ(report.games[0].end, "menu");
    for (std::size_t i = 1; i < report.games.size(); ++i) {
        const app::SimReport& game = report.games[i];
        EXPECT_EQ(game.end, "results") << game.scene;
        EXPECT_FALSE(game.results.empty()) << game.scene;
        EXPECT_EQ(std::count_if(game.results.begin(), game.results.end(), [](const auto& r) { return r.player; }), 1)
            << game.scene;
        EXPECT_FALSE(game.goldEarned.empty()) << game.scene;
    }
    EXPECT_EQ(report.scenes.back(), "MainMenu") << "back to the menu after the last game";

    platform::SqliteSettingsStore store(data.path() / "settings.db");
    EXPECT_EQ(report.storedGold, store.getInt("Gold"));
    EXPECT_EQ(report.storedLevel, store.getInt("Level"));
    EXPECT_EQ(report.storedStage, store.getInt("CurrentStage"));
    // Each unlock bought is stored as owned, and gold under the cheaper price is what is left unspent.
    int skins = 0, hats = 0;
    for (const std::string& unlock : report.unlocks) {
        const bool skin = unlock.rfind("skin ", 0) == 0;
        (skin ? skins : hats) += 1;
        EXPECT_EQ(store.getInt((skin ? "Skin" : "Hat") + unlock.substr(unlock.find(' ') + 1)), 1) << unlock;
    }
    EXPECT_EQ(report.skinsOwned, 1 + skins) << "the first-start skin and those bought";
    EXPECT_EQ(report.hatsOwned, 1 + hats);
    EXPECT_FALSE(report.unlocks.empty()) << "two games pay for at least one skin";

    // The same folder goes on as the same player: no tutorial the second time.
    const app::SessionSimReport again = app::SessionSim::run(sessionOptions(data.path().string(), 1));
    ASSERT_EQ(again.games.size(), 1u);
    EXPECT_NE(again.games[0].scene, "tutorial");
    EXPECT_EQ(again.games[0].end, "results");
}

TEST(SessionSim, JsonHoldsTheScenesEachGameAndTheStoredProgress) {
    TempFolder data;
    std::ostringstream out, err;
    ASSERT_EQ(app::SessionSim::print(sessionOptions(data.path().string(), 1), true, out, err), 0) << err.str();
    const json doc = json::parse(out.str());
    EXPECT_TRUE(doc["scenes"].is_array());
    ASSERT_EQ(doc["games"].size(), 2u);
    EXPECT_EQ(doc["games"][1]["end"], "results");
    EXPECT_TRUE(doc["games"][1]["results"].is_array());
    EXPECT_EQ(doc["stored"]["Gold"], doc["games"][1]["stored"]["Gold"]);
    EXPECT_TRUE(doc["stored"].contains("Level"));
    EXPECT_TRUE(doc["stored"].contains("CurrentStage"));
    EXPECT_TRUE(doc["unlocks"].is_array());
    EXPECT_GE(doc["skinsOwned"].get<int>(), 1);
    EXPECT_GE(doc["hatsOwned"].get<int>(), 1);
}

} // namespace
} // namespace app_tests
