// Whole matches played the way `dash-arena sim` plays them, on the real content: the waiting phase and
// the countdown through the driver, full matches through Sim with the stored progress they leave, the
// same seed giving the same run, every arena and the tutorial finishing, and the command line's output,
// on a pipe and on a terminal.
#include "DriveProcess.h"
#include "TempFolder.h"

#include "app/Driver.h"
#include "app/Sim.h"
#include "platform/sqlite/SqliteSettingsStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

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

/// Runs the executable with its standard output on a pseudo-terminal that passes newlines through
/// unchanged, its log lines on standard error there too or nowhere; returns the exit status and all it
/// wrote.
std::pair<int, std::string> runOnTerminal(const std::vector<std::string>& arguments, bool logToo = false) {
    termios settings{};
    cfmakeraw(&settings);
    int terminal = -1;
    const pid_t pid = forkpty(&terminal, nullptr, &settings, nullptr);
    if (pid < 0) throw std::runtime_error("cannot open a pseudo-terminal");
    if (pid == 0) {
        const int nowhere = logToo ? -1 : open("/dev/null", O_WRONLY);
        if (nowhere >= 0) dup2(nowhere, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(DASH_EXECUTABLE)};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(DASH_EXECUTABLE, argv.data());
        _exit(127);
    }
    std::string written;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(terminal, buffer, sizeof buffer);
        if (n > 0) written.append(buffer, static_cast<std::size_t>(n));
        else if (n < 0 && errno == EINTR) continue;
        else break; // EIO once the child has closed its side
    }
    close(terminal);
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, written};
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
        options.play.maxSeconds = 600;
        const app::SimReport report = app::Sim::run(options);
        EXPECT_EQ(report.end, std::string(scene) == "tutorial" ? "menu" : "results");
        EXPECT_LT(report.simulatedSeconds, options.play.maxSeconds);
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

TEST(SimCommand, TheSessionsOptionsAreRefusedWithAScene) {
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{"--offers", "speed"}, std::vector<std::string>{"--matches", "2"}}) {
        std::vector<std::string> arguments{"sim", "--scene", "1"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        DriveProcess sim(arguments);
        sim.closeInput();
        EXPECT_EQ(sim.readRest(), "") << extra[0];
        EXPECT_NE(sim.wait(), 0) << extra[0];
        EXPECT_NE(sim.errorOutput().find("--scene excludes " + extra[0]), std::string::npos) << sim.errorOutput();
    }
}

TEST(SimCommand, TheCapStopsAMatchWithItsOwnExitStatus) {
    DriveProcess sim({"sim", "--scene", "1", "--max-seconds", "2"});
    sim.closeInput();
    const std::string out = sim.readRest();
    EXPECT_EQ(sim.wait(), 2);
    EXPECT_NE(out.find("ended: cap"), std::string::npos) << out;
}

TEST(SimCommand, ATerminalShowsAProgressLineClearedBeforeTheReport) {
    // A match, then a session: each match's line names it and counts its seconds in place.
    struct Case {
        std::vector<std::string> arguments;
        std::vector<std::string> lines; ///< a progress line each of these names shows
        const char* report;             ///< what the report starts with
    };
    for (const Case& c : {Case{{"sim", "--scene", "2", "--seed", "3", "--lang", "C"},
                               {"\rscene \"2\": 1 s", "\rscene \"2\": 20 s"},
                               "dash-arena sim: scene \"2\""},
                          Case{{"sim", "--matches", "1", "--seed", "3", "--lang", "C"},
                               {"\rtutorial: 1 s", "\rgame 1/1, scene \"1\": 20 s"},
                               "scenes: "}}) {
        SCOPED_TRACE(c.arguments[1]);
        const auto [status, written] = runOnTerminal(c.arguments);
        EXPECT_EQ(status, 0) << written;
        for (const std::string& line : c.lines) EXPECT_NE(written.find(line), std::string::npos) << line;
        // The last line is blanked to its width and the cursor brought back before the report starts.
        const std::size_t report = written.find(c.report);
        ASSERT_NE(report, std::string::npos) << written;
        ASSERT_GT(report, 0u);
        EXPECT_EQ(written[report - 1], '\r');
        const std::size_t blank = written.rfind('\r', report - 2);
        ASSERT_NE(blank, std::string::npos);
        EXPECT_EQ(written.find_first_not_of(' ', blank + 1), report - 1) << "the line is blanked";
        EXPECT_GE(report - 1 - (blank + 1), c.lines.back().size() - 1) << "as wide as the line shown";
        EXPECT_EQ(written.find('\r', report), std::string::npos) << "no progress inside the report";
    }
}

TEST(SimCommand, LogLinesOnTheSameTerminalStartOnALineOfTheirOwn) {
    const auto [status, written] = runOnTerminal({"sim", "--matches", "1", "--seed", "3", "--lang", "C"}, true);
    EXPECT_EQ(status, 0);
    EXPECT_NE(written.find("native call: "), std::string::npos) << "the log is on the terminal";
    // The tutorial's last frame and the results log native calls while the progress line shows.
    const std::regex glued(R"((tutorial|game 1/1, scene "1"): \d+ s[^ \r\n])");
    std::smatch found;
    EXPECT_FALSE(std::regex_search(written, found, glued)) << "a log line after " << found.str();
}

TEST(SimCommand, NoProgressLineInJsonOrWhenTheOutputIsNoTerminal) {
    const auto [status, written] = runOnTerminal({"sim", "--scene", "tutorial", "--json", "--seed", "4"});
    EXPECT_EQ(status, 0) << written;
    EXPECT_EQ(written.find('\r'), std::string::npos) << written;
    EXPECT_EQ(json::parse(written.substr(written.find('{')))["end"], "menu");

    DriveProcess piped({"sim", "--scene", "tutorial", "--seed", "4"});
    piped.closeInput();
    const std::string out = piped.readRest();
    EXPECT_EQ(piped.wait(), 0) << piped.errorOutput();
    EXPECT_EQ(out.find('\r'), std::string::npos) << out;
    EXPECT_EQ(out.rfind("dash-arena sim: scene \"tutorial\"", 0), 0u) << out;
}

} // namespace
} // namespace app_tests
