// A match on a store that takes no writes (a full disk): the results work on, the player hears once that
// progress is not saved, the results' ad is asked for once, no-thanks returns to the menu, and the kept
// steps are saved (and the player told) as soon as the disk has room again. The same for `sim`: one clear
// message. A stored value of the wrong type is read as missing and told once.
#include "DriverFixture.h"

#include "app/Sim.h"
#include "tests/support/StorageFaults.h"

#include <gmock/gmock.h>
#include <sqlite3.h>

#include <algorithm>
#include <thread>

namespace app_tests {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

/// A driver in this process on the built-in content, keeping the notices its answers carry.
struct Game {
    explicit Game(const std::filesystem::path& dataDir) {
        app::SessionOptions defaults;
        defaults.contentDir = DASH_CONTENT_DIR;
        driver = std::make_unique<app::Driver>(defaults);
        started = send({{"cmd", "start"}, {"data_dir", dataDir.string()}, {"seed", 5}, {"native", "scripted"}});
        send({{"cmd", "load"}, {"index", 0}});
        send({{"cmd", "run"}, {"seconds", 1}, {"until_scene", "MainMenu"}});
        frames(2);
    }
    json send(const json& request) {
        json answer = json::parse(driver->handle(request.dump()));
        if (driver->session()) driver->session()->world().log().setEcho(false);
        for (const json& notice : answer.value("notices", json::array())) notices.push_back(notice);
        return answer;
    }
    std::string frames(int n) { return send({{"cmd", "frames"}, {"n", n}, {"dt", 0.05}}).value("scene", ""); }
    bool click(const std::string& object) {
        return send({{"cmd", "click"}, {"object", object}}).value("clicked", false);
    }
    int stored(const std::string& key) {
        return send({{"cmd", "store_get"}, {"key", key}, {"type", "int"}}).value("value", -1);
    }
    /// Plays arena 1 from the menu until the player's death has brought up the results.
    void playToResults() {
        click("Canvas/mainScreen/playPlace/b_Play");
        frames(2);
        send({{"cmd", "run"}, {"seconds", 7.5}, {"dt", 0.05}});
        const json player = send(
            {{"cmd", "get"}, {"object", "GameManager"}, {"component", "GameManager"}, {"field", "PlayerCharacter"}});
        send({{"cmd", "call"}, {"object", player["value"]}, {"component", "Controll"}, {"op", "YouGotKilled"}});
        send({{"cmd", "run"}, {"seconds", 2}, {"dt", 0.05}});
    }

    std::unique_ptr<app::Driver> driver;
    json started;
    std::vector<std::string> notices;
};

TEST(UnsavedProgress, AMatchOnAFullDiskEndsWithOneNoticeAndIsSavedOnceThereIsRoom) {
    TempFolder root;
    const std::filesystem::path disk = root.path() / "disk";
    const std::string said = storage_faults::onSmallDisk(disk, 1024 * 1024, [&] {
        {
            Game first(disk); // the first start, and the tutorial already played
            first.send({{"cmd", "store_set"}, {"key", "StartGameCount"}, {"int", 1}});
        }
        storage_faults::fillDisk(disk);
        Game game(disk);
        game.send({{"cmd", "native_calls"}});
        game.playToResults();
        const json calls = game.send({{"cmd", "native_calls"}})["calls"];
        const auto ads = std::count(calls.begin(), calls.end(), json{{"method", "ADShowNative"}, {"arg", "103"}});
        const int goldEarn = game.send(
            {{"cmd", "get"}, {"object", "GameManager"}, {"component", "GameManager"}, {"field", "goldEarn"}})["value"];
        game.send({{"cmd", "run"}, {"seconds", 3}, {"dt", 0.05}}); // no-thanks comes back
        const bool declined = game.click("b_nothx");
        const std::string scene = game.frames(2);
        const int shownGold = game.stored("Gold");
        const std::vector<std::string> whileFull = game.notices;
        std::filesystem::remove(disk / "filler");
        std::this_thread::sleep_for(std::chrono::milliseconds(1100)); // the next try to save is due
        game.frames(1);
        json result = {{"warnings", game.started.value("warnings", json::array())},
                       {"whileFull", whileFull},
                       {"notices", game.notices},
                       {"ads", ads},
                       {"declined", declined},
                       {"scene", scene},
                       {"goldEarn", goldEarn},
                       {"shownGold", shownGold}};
        game.driver.reset();
        Game after(disk);
        result["stored"] = {after.stored("Gold"), after.stored("Level"), after.stored("StartGameCount"),
                            after.stored("NotReward")};
        return result.dump();
    });
    if (said.starts_with("skip: ")) GTEST_SKIP() << said;
    const json result = json::parse(said, nullptr, false);
    ASSERT_FALSE(result.is_discarded()) << said;
    EXPECT_THAT(result["warnings"].dump(), HasSubstr("the disk is full"));
    ASSERT_EQ(result["whileFull"].size(), 1u) << result.dump(2);
    EXPECT_THAT(result["whileFull"][0].get<std::string>(), HasSubstr("Progress not saved: settings file"));
    EXPECT_THAT(result["whileFull"][0].get<std::string>(), HasSubstr("the disk is full"));
    EXPECT_EQ(result["notices"].back(), "Progress saved.");
    EXPECT_EQ(result["notices"].size(), 2u) << result.dump(2);
    EXPECT_EQ(result["ads"], 1);
    EXPECT_EQ(result["declined"], true);
    EXPECT_EQ(result["scene"], "MainMenu");
    const int gold = 300 + result["goldEarn"].get<int>();
    EXPECT_EQ(result["shownGold"], gold) << "the menu shows the gold not yet saved";
    EXPECT_EQ(result["stored"], (json{gold, 2, 2, 1}));
}

TEST(UnsavedProgress, SimOnAFullDiskFinishesTheMatchWithOneMessage) {
    TempFolder root;
    const std::filesystem::path disk = root.path() / "disk";
    const std::string said = storage_faults::onSmallDisk(disk, 1024 * 1024, [&] {
        { Game first(disk); }
        storage_faults::fillDisk(disk);
        app::SimOptions options;
        options.scene = "1";
        options.session.dataDir = disk;
        options.session.seed = 3;
        options.session.contentDir = DASH_CONTENT_DIR;
        const app::SimReport report = app::Sim::run(options);
        json stores = json::array();
        for (const auto& e : report.events)
            if (e.kind == "store") stores.push_back(e.text);
        return json{{"end", report.end}, {"stores", stores}}.dump();
    });
    if (said.starts_with("skip: ")) GTEST_SKIP() << said;
    const json result = json::parse(said, nullptr, false);
    ASSERT_FALSE(result.is_discarded()) << said;
    EXPECT_EQ(result["end"], "results");
    ASSERT_EQ(result["stores"].size(), 2u) << result.dump(2);
    EXPECT_THAT(result["stores"][0].get<std::string>(), HasSubstr("Stored settings will not be saved"));
    EXPECT_THAT(result["stores"][1].get<std::string>(), HasSubstr("Progress not saved"));
}

TEST(UnsavedProgress, AStoredValueOfTheWrongTypeIsReadAsMissingAndToldOnce) {
    TempFolder data;
    { Game first(data.path()); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data.path() / "settings.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE entries SET int_value = 'lots' WHERE key = 'Gold'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    Game game(data.path());
    game.frames(30); // the menu reads the gold every frame
    ASSERT_EQ(game.notices.size(), 1u);
    EXPECT_THAT(game.notices[0], HasSubstr("Stored progress had a damaged value"));
    EXPECT_THAT(game.notices[0], HasSubstr("key \"Gold\" holds a text where an integer belongs"));
    EXPECT_EQ(game.send({{"cmd", "object"}, {"name", "Canvas/goldPanel/t_gold"}}).value("text", ""), "0");
    // Free gold: the reward is written over the damaged value.
    game.click("Canvas/mainScreen/b_freeGold");
    game.send({{"cmd", "native"}, {"message", "callMsg"}, {"text", "reward"}});
    game.frames(1);
    EXPECT_EQ(game.stored("Gold"), 1000);
    EXPECT_EQ(game.notices.size(), 1u);
}

} // namespace
} // namespace app_tests
