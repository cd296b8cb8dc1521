// Whole matches played the way `dash-arena sim` plays them, on the real content: the waiting phase and
// the countdown through the driver, full matches through Sim with the stored progress they leave, the
// same seed giving the same run, every arena and the tutorial finishing, and the command line's output.
#include "DriveProcess.h"
#include "TempFolder.h"

#include "app/Driver.h"
#include "app/Sim.h"
#include "platform/sqlite/SqliteSettingsStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace app_tests {
namespace {

using nlohmann::json;

app::SimOptions simOptions(const std::string& scene, std::uint64_t seed) {
    app::SimOptions o;
    o.scene = scene;
    o.session.seed = seed;
    o.session.native = app::NativeSide::Desktop;
    o.session.contentDir = DASH_CONTENT_DIR;
    // The texts as the game writes them, whatever the machine's language.
    o.session.lang = "C";
    return o;
}

std::string textOf(const app::SimReport& report) {
    std::ostringstream out;
    report.printText(out);
    std::string text = out.str();
    // Wall time is the one thing a seed does not fix.
    return text.substr(0, text.rfind("simulated "));
}

std::vector<const app::SimReport::Event*> eventsOf(const app::SimReport& report, const std::string& kind) {
    std::vector<const app::SimReport::Event*> found;
    for (const auto& e : report.events)
        if (e.kind == kind) found.push_back(&e);
    return found;
}

TEST(Sim, WaitingPhaseFillsEveryPointThenCountsDownAndStarts) {
    TempFolder data;
    app::SessionOptions defaults;
    defaults.contentDir = DASH_CONTENT_DIR;
    app::Driver driver(defaults);
    const auto ok = [&](const json& request) {
        const json answer = json::parse(driver.handle(request.dump()));
        EXPECT_EQ(answer.value("ok", false), true) << request.dump() << " -> " << answer.dump();
        return answer;
    };
    const auto label = [&](const char* name) { return ok({{"cmd", "object"}, {"name", name}}); };
    ok({{"cmd", "start"}, {"data_dir", data.path().string()}, {"seed", 3}});
    driver.session()->world().log().setEcho(false);
    ok({{"cmd", "load"}, {"scene", "2"}});
    ok({{"cmd", "run"}, {"seconds", 1.0}});
    const std::string early = label("t_countPlayers")["text"];
    EXPECT_NE(early, "1/20") << "bots enter from the first frames";
    EXPECT_EQ(label("waitPlayers")["active"], true);
    EXPECT_EQ(label("gameStarting")["active"], false);

    ok({{"cmd", "run"}, {"seconds", 2.6}}); // 3.6 s: the countdown shows
    EXPECT_EQ(label("waitPlayers")["active"], false);
    EXPECT_EQ(label("gameStarting")["active"], true);
    EXPECT_EQ(label("t_textStarting")["text"], "3");
    EXPECT_EQ(label("t_countPlayers")["text"], "20/20") << "the points run out long before the start";
    EXPECT_EQ(ok({{"cmd", "find"}, {"tag", "Respawn"}})["objects"], json::array());

    ok({{"cmd", "run"}, {"seconds", 3.5}}); // 7.1 s: play
    EXPECT_EQ(ok({{"cmd", "get"},
                  {"object", "GameManager"},
                  {"component", "GameManager"},
                  {"field", "gameStarted"}})["value"],
              true);
    EXPECT_EQ(label("gameStarting")["active"], false);
    EXPECT_EQ(ok({{"cmd", "find"}, {"tag", "Player"}})["objects"].size(), 20u);
}

TEST(Sim, AFullMatchEndsWithTheResultsItsDeathsAndTheStoredProgress) {
    TempFolder data;
    app::SimOptions options = simOptions("1", 7);
    options.session.dataDir = data.path();
    const app::SimReport report = app::Sim::run(options);
    ASSERT_EQ(report.end, "results");
    EXPECT_EQ(eventsOf(report, "enter").size(), 20u);
    EXPECT_EQ(eventsOf(report, "countdown").size(), 4u); // 3, 2, 1, 0
    ASSERT_EQ(eventsOf(report, "start").size(), 1u);

    // Every death takes its own place, counting down from 20.
    const auto deaths = eventsOf(report, "death");
    ASSERT_FALSE(deaths.empty());
    int expected = 20;
    for (const auto* d : deaths) EXPECT_EQ(d->fields.at("place").get<int>(), expected--) << d->text;
    // The table shows places 1 to 11 and the twelfth row, the player's row among them, each as the
    // deaths (and the survivor) had it.
    ASSERT_FALSE(report.results.empty());
    int playerRows = 0;
    for (const auto& row : report.results) {
        playerRows += row.player;
        const int place = std::stoi(row.place);
        if (place == 1) continue;
        bool died = false;
        for (const auto* d : deaths)
            died |= d->fields.at("place").get<int>() == place && d->fields.at("name") == row.name;
        EXPECT_TRUE(died) << "row " << row.place << " " << row.name;
    }
    EXPECT_EQ(playerRows, 1);
    EXPECT_TRUE(report.status == "你赢了！" || report.status == "你倒下了") << report.status;

    // The first start left 300 gold; the match adds what it shows, moves the level on by one.
    const int gold = std::stoi(report.goldEarned);
    EXPECT_GE(gold, 50);
    EXPECT_EQ(report.storedGold, 300 + gold);
    EXPECT_EQ(report.storedLevel, 2);
    EXPECT_EQ(report.storedStage, 1);
    platform::SqliteSettingsStore stored(data.path() / "settings.db");
    EXPECT_EQ(stored.getInt("Gold"), report.storedGold);
    EXPECT_EQ(stored.getInt("Level"), 2);
}

TEST(Sim, TheSameSeedPlaysTheSameMatch) {
    const std::string first = textOf(app::Sim::run(simOptions("3", 11)));
    EXPECT_EQ(textOf(app::Sim::run(simOptions("3", 11))), first);
    EXPECT_NE(textOf(app::Sim::run(simOptions("3", 12))), first) << "the seed reaches the game";
}

TEST(Sim, EveryArenaAndTheTutorialFinishWithinTheCap) {
    for (const char* scene : {"tutorial", "1", "2", "3", "4"}) {
        SCOPED_TRACE(scene);
        app::SimOptions options = simOptions(scene, 1);
        options.maxSeconds = 600;
        const app::SimReport report = app::Sim::run(options);
        EXPECT_EQ(report.end, std::string(scene) == "tutorial" ? "menu" : "results");
        EXPECT_LT(report.simulatedSeconds, options.maxSeconds);
    }
}

TEST(Sim, TheTutorialFollowsItsHintsToTheKillAndGrantsNothing) {
    const app::SimReport report = app::Sim::run(simOptions("tutorial", 2));
    ASSERT_EQ(report.end, "menu");
    bool knife = false, kill = false;
    for (const auto& e : report.events) {
        knife |= e.kind == "pickup" && e.fields.at("item") == "Knife" && !e.fields.at("bot").get<bool>();
        // The opponent shows a nickname of its own by then, so the kill is known by who made it.
        kill |= e.kind == "kill" && e.fields.at("byPlayer").get<bool>();
    }
    EXPECT_TRUE(knife);
    EXPECT_TRUE(kill);
    EXPECT_TRUE(report.results.empty());
    EXPECT_EQ(report.storedGold, 300);
    EXPECT_EQ(report.storedLevel, 1);
}

TEST(SimCommand, JsonIsOneDocumentAloneOnStandardOutput) {
    DriveProcess sim({"sim", "--scene", "tutorial", "--json", "--seed", "4"});
    sim.closeInput();
    const std::string out = sim.readRest();
    EXPECT_EQ(sim.wait(), 0) << sim.errorOutput();
    const json report = json::parse(out); // throws on anything but one document
    EXPECT_EQ(report["scene"], "tutorial");
    EXPECT_EQ(report["seed"], 4);
    EXPECT_EQ(report["end"], "menu");
    EXPECT_GT(report["wallSeconds"].get<double>(), 0.0);
}

TEST(SimCommand, ASceneOutsideTheBuildListIsRefusedByName) {
    DriveProcess sim({"sim", "--scene", "5"});
    sim.closeInput();
    EXPECT_EQ(sim.readRest(), "");
    EXPECT_EQ(sim.wait(), 1);
    EXPECT_NE(sim.errorOutput().find("no scene \"5\" in the build list"), std::string::npos) << sim.errorOutput();
}

TEST(SimCommand, TheCapStopsAMatchWithItsOwnExitStatus) {
    DriveProcess sim({"sim", "--scene", "1", "--max-seconds", "2"});
    sim.closeInput();
    const std::string out = sim.readRest();
    EXPECT_EQ(sim.wait(), 2);
    EXPECT_NE(out.find("ended: cap"), std::string::npos) << out;
}

} // namespace
} // namespace app_tests
