// Recordings and their replays, on the real content: the same seed and inputs give the same run, a recorded
// sim match and a recorded driver session play back to the same results, and a recording that is cut short,
// changed, made on other content or by another build is refused, while one whose input was altered (its
// checksum made to fit) is caught by the hash of the fighters' positions at the second it goes astray.
#include "TempFolder.h"

#include "app/Driver.h"
#include "app/Fnv1a.h"
#include "app/SaveTransfer.h"
#include "app/SessionSim.h"
#include "app/Sim.h"
#include "app/replay/PositionHash.h"
#include "app/replay/RecordingReader.h"
#include "app/replay/Replayer.h"
#include "platform/sqlite/SqliteSettingsStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace app_tests {
namespace {

using nlohmann::json;

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

/// The lines of a recording, its closing line left out.
std::vector<std::string> bodyLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    lines.pop_back();
    return lines;
}

/// Writes `lines` as a recording with a closing line and checksum that fit them: a change a checksum
/// cannot catch.
void rewrite(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::string text;
    std::int64_t frames = 0;
    for (const std::string& line : lines) {
        text += line + "\n";
        const json j = json::parse(line);
        if (j.contains("f")) frames += j["f"][0].get<std::int64_t>();
    }
    app::Fnv1a checksum;
    checksum.add(text);
    writeText(file, text + json({{"end", frames}, {"checksum", checksum.hex()}}).dump() + "\n");
}

app::SimOptions simOptions(const std::filesystem::path& record,
                           const std::filesystem::path& content = DASH_CONTENT_DIR) {
    app::SimOptions o;
    o.scene = "1";
    o.session.seed = 7;
    o.session.native = app::NativeSide::Desktop;
    o.session.contentDir = content;
    o.session.lang = "C";
    o.record = record;
    return o;
}

/// What a report says of the game, its wall time aside.
json gameOf(const app::SimReport& report) {
    json j = report.toJson();
    j.erase("wallSeconds");
    return j;
}

app::ReplayOptions replayOf(const std::filesystem::path& file,
                            const std::filesystem::path& content = DASH_CONTENT_DIR) {
    app::ReplayOptions options;
    options.file = file;
    options.contentDir = content;
    return options;
}

std::string refusal(const std::filesystem::path& file) {
    try {
        app::Replayer replayer(replayOf(file));
    } catch (const app::RecordingRefused& refused) { return refused.what(); }
    return "not refused";
}

/// One recorded sim match of arena 1, shared by the tests that change it.
class RecordedMatch : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        report_ = new app::SimReport(app::Sim::run(simOptions(file())));
    }
    static void TearDownTestSuite() {
        delete report_;
        delete folder_;
    }
    static std::filesystem::path file() { return folder_->path() / "match.rec"; }
    static std::filesystem::path copy(const char* name) {
        const auto to = folder_->path() / name;
        std::filesystem::copy_file(file(), to, std::filesystem::copy_options::overwrite_existing);
        return to;
    }

    static TempFolder* folder_;
    static app::SimReport* report_;
};

TempFolder* RecordedMatch::folder_ = nullptr;
app::SimReport* RecordedMatch::report_ = nullptr;

TEST_F(RecordedMatch, TheSameSeedAndInputsRecordTheSameRunTwice) {
    const app::SimReport again = app::Sim::run(simOptions(folder_->path() / "again.rec"));
    EXPECT_EQ(gameOf(again), gameOf(*report_));
    // Every frame's input, every native answer and every second's positions alike, to the byte.
    EXPECT_EQ(readText(folder_->path() / "again.rec"), readText(file()));
}

TEST_F(RecordedMatch, ReplaysToTheSameDeathsPlacesGoldAndStoredValues) {
    ASSERT_EQ(report_->end, "results");
    app::Replayer replayer(replayOf(file()));
    const app::SimReport replayed = replayer.play();
    EXPECT_FALSE(replayer.divergedAt()) << replayer.divergence();
    EXPECT_EQ(gameOf(replayed), gameOf(*report_));
    EXPECT_GT(report_->events.size(), 20u);

    // The command line prints the same lines as sim did.
    std::ostringstream out, err;
    EXPECT_EQ(app::Replayer::print(replayOf(file()), false, out, err), 0) << err.str();
    std::ostringstream simText;
    report_->printText(simText);
    const std::string text = out.str();
    EXPECT_EQ(text.substr(0, text.rfind("simulated ")), simText.str().substr(0, simText.str().rfind("simulated ")));
}

TEST_F(RecordedMatch, IsCompact) {
    // A match of well over a minute, with a frame line each time the autopilot's steering changes.
    EXPECT_GT(report_->simulatedSeconds, 60.0);
    EXPECT_LT(std::filesystem::file_size(file()), 1'000'000u);
}

TEST_F(RecordedMatch, AFileChangedCutShortOrOfAnotherBuildIsRefused) {
    const std::string text = readText(file());
    const std::vector<std::string> lines = bodyLines(text);

    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> spoil;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"changed",
         [&](const std::filesystem::path& f) {
             std::string changed = text;
             const std::size_t at = changed.find("{\"f\":[59,");
             changed.replace(at, 9, "{\"f\":[58,");
             writeText(f, changed);
         },
         "does not match its checksum"},
        {"cut short", [&](const std::filesystem::path& f) { writeText(f, text.substr(0, text.size() / 2)); },
         "is truncated"},
        {"closing line cut", [&](const std::filesystem::path& f) { writeText(f, text.substr(0, text.size() - 5)); },
         "is truncated"},
        {"empty", [&](const std::filesystem::path& f) { writeText(f, ""); }, "is not a dash-arena recording"},
        {"another build",
         [&](const std::filesystem::path& f) {
             std::vector<std::string> other = lines;
             json header = json::parse(other[0]);
             header["build"] = "Release, sanitizers none, another compiler";
             other[0] = header.dump();
             rewrite(f, other);
         },
         "was recorded by another build (Release, sanitizers none, another compiler)"},
        {"a frame count that does not add up",
         [&](const std::filesystem::path& f) {
             std::vector<std::string> other = lines;
             other.erase(other.begin() + 3);
             std::string body;
             for (const std::string& l : other) body += l + "\n";
             app::Fnv1a checksum;
             checksum.add(body);
             // The closing line of the whole recording, over lines with one frame line less.
             writeText(
                 f, body +
                        json({{"end", json::parse(text.substr(text.rfind('{')))["end"]}, {"checksum", checksum.hex()}})
                            .dump() +
                        "\n");
         },
         "frames, but its closing line counts"},
        {"a line no recording has",
         [&](const std::filesystem::path& f) {
             std::vector<std::string> other = lines;
             other.insert(other.begin() + 2, R"({"f":[1,0.016,2,0,0]})");
             rewrite(f, other);
         },
         "line 3 of"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto spoilt = folder_->path() / "spoilt.rec";
        c.spoil(spoilt);
        const std::string message = refusal(spoilt);
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        EXPECT_NE(message.find(spoilt.string()), std::string::npos) << message;
    }
    EXPECT_NE(refusal(folder_->path() / "none.rec").find("cannot read the recording"), std::string::npos);
}

TEST_F(RecordedMatch, AnAlteredInputStopsTheReplayAtTheSecondItGoesAstray) {
    std::vector<std::string> lines = bodyLines(readText(file()));
    // The first frame line after second 20 with the stick held: pushed the other way.
    int second = 0;
    bool altered = false;
    for (std::string& line : lines) {
        json j = json::parse(line);
        if (j.contains("h")) second = j["h"][0].get<int>();
        if (second < 20 || !j.contains("f") || j["f"][2].get<double>() == 0.0) continue;
        j["f"][2] = -j["f"][2].get<double>();
        line = j.dump();
        altered = true;
        break;
    }
    ASSERT_TRUE(altered);
    const auto file = folder_->path() / "altered.rec";
    rewrite(file, lines);

    app::Replayer replayer(replayOf(file));
    const app::SimReport replayed = replayer.play();
    ASSERT_TRUE(replayer.divergedAt());
    EXPECT_EQ(*replayer.divergedAt(), second + 1) << replayer.divergence();
    EXPECT_EQ(replayed.end, "diverged");

    std::ostringstream out, err;
    EXPECT_EQ(app::Replayer::print(replayOf(file), false, out, err), 2);
    EXPECT_NE(err.str().find("diverged at second " + std::to_string(second + 1)), std::string::npos) << err.str();
}

TEST(Replay, ARecordingOfOtherContentIsRefusedAtOnce) {
    TempFolder folder;
    const auto content = folder.path() / "content";
    std::filesystem::copy(DASH_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    // One more file is other content, even when the game plays the same.
    writeText(content / "notes.txt", "a note\n");
    app::SimOptions options = simOptions(folder.path() / "other.rec", content);
    options.play.maxSeconds = 2.0;
    app::Sim::run(options);

    const std::string message = refusal(folder.path() / "other.rec");
    EXPECT_NE(message.find("was recorded on other content"), std::string::npos) << message;
    // On the content it was made on it plays.
    app::Replayer replayer(replayOf(folder.path() / "other.rec", content));
    replayer.play();
    EXPECT_FALSE(replayer.divergedAt());
}

TEST(Replay, ARecordedSessionFromTheMenuReplaysToTheSameProgress) {
    // Clicks through the menu, the wardrobe and the results, videos asked for and closed early (their
    // failures are native answers), the tutorial and a game.
    for (const app::Offers offers : {app::Offers::Weapon, app::Offers::Fail}) {
        SCOPED_TRACE(static_cast<int>(offers));
        TempFolder folder;
        app::SessionSimOptions options;
        options.session.seed = 9;
        options.session.native = app::NativeSide::Desktop;
        options.session.contentDir = DASH_CONTENT_DIR;
        options.session.lang = "C";
        options.matches = 1;
        options.offers = offers;
        options.record = folder.path() / "session.rec";
        options.session.dataDir = folder.path() / "data";
        const app::SessionSimReport played = app::SessionSim::run(options);
        const json stored =
            app::SaveTransfer(options.session.dataDir, app::SaveFile::Wardrobe::fromContent(DASH_CONTENT_DIR))
                .currentEntries();

        app::Replayer replayer(replayOf(options.record));
        const app::SimReport replayed = replayer.play();
        EXPECT_FALSE(replayer.divergedAt()) << replayer.divergence();
        EXPECT_EQ(json({replayed.storedGold, replayed.storedLevel, replayed.storedStage}),
                  json({played.storedGold, played.storedLevel, played.storedStage}));
        EXPECT_EQ(gameOf(replayed)["results"], gameOf(played.games.back())["results"]);
        // Every stored value alike: gold, level, stage, the skins and hats bought and worn, the counts.
        engine::SettingsStore& replayedStore = replayer.session().world().settings();
        for (const auto& [key, value] : stored.items()) {
            if (value.is_string()) EXPECT_EQ(replayedStore.getText(key), value.get<std::string>()) << key;
            else EXPECT_EQ(replayedStore.getInt(key), value.get<int>()) << key;
        }
        EXPECT_GT(stored.size(), 10u);
    }
}

TEST(Replay, ARecordedDriverSessionReplaysToTheSameGame) {
    TempFolder folder;
    const auto file = folder.path() / "drive.rec";
    app::SessionOptions defaults;
    defaults.contentDir = DASH_CONTENT_DIR;
    defaults.dataDir = folder.path() / "data";
    std::string positions;
    json stored;
    {
        // Progress before the recording starts: the settings it starts on.
        std::filesystem::create_directories(defaults.dataDir);
        platform::SqliteSettingsStore(defaults.dataDir / "settings.db").setInt("Gold", 40);
    }
    {
        app::Driver driver(defaults);
        driver.recordInto(file);
        const auto ok = [&](const json& request) {
            const json answer = json::parse(driver.handle(request.dump()));
            EXPECT_EQ(answer.value("ok", false), true) << request.dump() << " -> " << answer.dump();
            return answer;
        };
        ok({{"cmd", "start"}, {"seed", 11}, {"lang", "C"}});
        driver.session()->world().log().setEcho(false);
        ok({{"cmd", "load"}, {"index", 0}});
        ok({{"cmd", "run"}, {"seconds", 1.5}});
        ok({{"cmd", "load"}, {"scene", "2"}});
        ok({{"cmd", "axes"}, {"h", 0.8}, {"v", -0.3}});
        ok({{"cmd", "run"}, {"seconds", 9}});
        ok({{"cmd", "pointer"}, {"down", true}});
        ok({{"cmd", "frames"}, {"n", 2}});
        ok({{"cmd", "pointer"}, {"down", false}});
        ok({{"cmd", "axes"}, {"h", -1}, {"v", 0.5}});
        ok({{"cmd", "set"},
            {"object", "GameManager"},
            {"component", "GameManager"},
            {"field", "enabled"},
            {"value", true}});
        ok({{"cmd", "native"}, {"message", "callFail"}, {"text", ""}});
        ok({{"cmd", "run"}, {"seconds", 4.25}});
        // A refused request changes nothing and is not recorded.
        EXPECT_FALSE(json::parse(driver.handle(R"({"cmd":"click","object":"NoSuchButton"})"))["ok"].get<bool>());
        ok({{"cmd", "store_set"}, {"key", "Level"}, {"int", 3}});
        ok({{"cmd", "run"}, {"seconds", 1}});
        positions = app::PositionHash(driver.session()->world()).take();
        stored = {ok({{"cmd", "store_get"}, {"key", "Gold"}, {"type", "int"}})["value"],
                  ok({{"cmd", "store_get"}, {"key", "Level"}, {"type", "int"}})["value"]};
        // One recording, one game.
        const json again = json::parse(driver.handle(R"({"cmd":"start"})"));
        EXPECT_NE(again.value("error", "").find("is being recorded"), std::string::npos) << again.dump();
        ok({{"cmd", "quit"}});
    }

    app::Replayer replayer(replayOf(file));
    EXPECT_EQ(replayer.header().front, "drive");
    EXPECT_EQ(replayer.header().settings, json({{"Gold", 40}}));
    const app::SimReport replayed = replayer.play();
    EXPECT_FALSE(replayer.divergedAt()) << replayer.divergence();
    EXPECT_EQ(app::PositionHash(replayer.session().world()).take(), positions);
    EXPECT_EQ(json({replayed.storedGold, replayed.storedLevel}), stored);
    EXPECT_EQ(replayer.session().world().activeScene(), "2");
    EXPECT_FALSE(replayed.events.empty());

    // A recorded request that no longer finds its object stops the replay there, with the driver's error.
    std::vector<std::string> lines = bodyLines(readText(file));
    for (std::string& line : lines) {
        json j = json::parse(line);
        if (!j.contains("a") || j["a"]["cmd"] != "set") continue;
        j["a"]["object"] = "NoManager";
        line = j.dump();
    }
    const auto broken = folder.path() / "broken.rec";
    rewrite(broken, lines);
    app::Replayer stopped(replayOf(broken));
    EXPECT_EQ(stopped.play().end, "diverged");
    ASSERT_TRUE(stopped.divergedAt());
    // 10.53 s into the game: the one and a half seconds of start, nine of play, two frames.
    EXPECT_EQ(*stopped.divergedAt(), 10);
    EXPECT_NE(stopped.divergence().find("failed here: no object \"NoManager\""), std::string::npos)
        << stopped.divergence();
}

} // namespace
} // namespace app_tests
