// A whole session of play (the first start, two free-gold rewards, a skin and a hat bought, the tutorial
// started, an arena match with its reward and the claim) run again with a fault at every change the
// settings file sees: a power cut leaves on disk either the whole of the game step it fell in or none of it,
// and a single refused write loses nothing, since the kept step is saved by the next one.
#include "PowerCutVfs.h"
#include "TempFolder.h"

#include "app/Driver.h"
#include "platform/sqlite/SqliteSettingsStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace app_tests {
namespace {

using nlohmann::json;

constexpr char kPlay[] = "Canvas/mainScreen/playPlace/b_Play";
/// The fault points are shared out over this many tests, which can run side by side.
constexpr int kShards = 6;

/// Every entry of the settings file, key to "int|text", read past the game; none without a file.
using Entries = std::map<std::string, std::string>;
Entries entries(const std::filesystem::path& file) {
    Entries all;
    if (!std::filesystem::exists(file)) return all;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, "unix") == SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, ifnull(int_value, '') || '|' || ifnull(text_value, '') FROM entries",
                               -1, &rows, nullptr) == SQLITE_OK) {
            while (sqlite3_step(rows) == SQLITE_ROW)
                all[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return all;
}

/// One request of the session, with the entries it writes each as a step of its own (whichever of its
/// old and new values they hold, the rest must be whole).
struct Step {
    json line;
    std::set<std::string> alone = {};
};

/// The requests of the session, each a frame or a click at most where the game writes its steps.
const std::vector<Step>& sessionRequests() {
    const auto click = [](const std::string& object) { return Step{{{"cmd", "click"}, {"object", object}}}; };
    const auto frames = [](int n) { return Step{{{"cmd", "frames"}, {"n", n}, {"dt", 0.05}}}; };
    const Step video{{{"cmd", "native"}, {"message", "callMsg"}, {"text", "reward"}}};
    static const std::vector<Step> requests = {
        {{{"cmd", "start"}, {"seed", 5}, {"native", "scripted"}}},
        {{{"cmd", "load"}, {"index", 0}}},
        {{{"cmd", "run"}, {"seconds", 1}, {"until_scene", "MainMenu"}}}, // the first-start values
        frames(2),
        click("Canvas/mainScreen/b_freeGold"),
        video,
        frames(1), // free gold
        click("Canvas/mainScreen/b_freeGold"),
        video,
        frames(1), // free gold
        click("Canvas/mainScreen/b_skins"),
        click("Canvas/skinScreen/unlockSkinPlace/b_unlockSkin"), // a purchase
        click("Canvas/skinScreen/b_back"),
        click("Canvas/mainScreen/b_hats"),
        click("Canvas/hatScreen/unlockHatPlace/b_unlockHat"), // a purchase
        click("Canvas/hatScreen/b_back"),
        click(kPlay), // the tutorial's start
        frames(1),
        // The tutorial's first frame counts the match and resets the weapon start, one write each.
        {{{"cmd", "load"}, {"scene", "MainMenu"}}, {"NotReward", "WeaponStart"}},
        frames(2),
        click(kPlay), // arena 1's start
        frames(1),
        frames(1),                                          // the match counted
        {{{"cmd", "run"}, {"seconds", 7.5}, {"dt", 0.05}}}, // play begins: the weapon start is reset
        {{{"cmd", "get"}, {"object", "GameManager"}, {"component", "GameManager"}, {"field", "PlayerCharacter"}}},
        {{{"cmd", "call"}, {"component", "Controll"}, {"op", "YouGotKilled"}}},
        {{{"cmd", "run"}, {"seconds", 2}, {"dt", 0.05}}}, // the match's reward
        click("b_claim3"),
        video,
        frames(1), // the claim
        frames(2),
    };
    return requests;
}

/// The session, request by request; `after` hears of each one done, and stops the session by returning false.
void playSession(const std::filesystem::path& dataDir, const std::function<bool(const json& answer)>& after) {
    app::SessionOptions defaults;
    defaults.contentDir = DASH_CONTENT_DIR;
    app::Driver driver(defaults);
    std::string player;
    for (const Step& request : sessionRequests()) {
        json line = request.line;
        if (line["cmd"] == "start") line["data_dir"] = dataDir.string();
        if (line["cmd"] == "call") line["object"] = player;
        const json answer = json::parse(driver.handle(line.dump()));
        if (driver.session()) driver.session()->world().log().setEcho(false);
        if (line["cmd"] == "get" && answer.contains("value")) player = answer["value"].get<std::string>();
        if (!after(answer)) return;
    }
}

struct CleanRun {
    /// After each request: the changes counted so far and the entries on disk.
    std::vector<long> changes;
    std::vector<Entries> entries;
};

std::string text(const Entries& e) {
    std::string all;
    for (const auto& [key, value] : e) all += key + "=" + value + "\n";
    return all;
}

/// Without the entries of `alone`.
Entries without(Entries e, const std::set<std::string>& alone) {
    for (const std::string& key : alone) e.erase(key);
    return e;
}

/// The entry's value, "missing" when there is none.
std::string valueOf(const Entries& e, const std::string& key) {
    auto it = e.find(key);
    return it == e.end() ? "missing" : it->second;
}

class PowerCut : public ::testing::TestWithParam<int> {
protected:
    CleanRun cleanRun() {
        TempFolder data;
        vfs_.reset();
        CleanRun run;
        playSession(data.path(), [&](const json& answer) {
            EXPECT_EQ(answer["ok"], true) << answer.dump();
            run.changes.push_back(vfs_.changes());
            run.entries.push_back(entries(data.path() / "settings.db"));
            return true;
        });
        return run;
    }

    PowerCutVfs vfs_;
};

TEST_P(PowerCut, LeavesTheWholeStepItFellInOrNoneOfIt) {
    const CleanRun clean = cleanRun();
    ASSERT_FALSE(clean.changes.empty());
    const long total = clean.changes.back();
    ASSERT_GT(total, 50);
    const Entries& last = clean.entries.back();
    ASSERT_EQ(valueOf(last, "Skin0"), "1|");
    ASSERT_EQ(valueOf(last, "NotReward"), "3|");

    for (long change = 1 + GetParam(); change <= total; change += kShards) {
        SCOPED_TRACE("power cut at change " + std::to_string(change) + " of " + std::to_string(total));
        // The request the change falls in, and the entries before and after it in the clean run.
        std::size_t request = 0;
        while (clean.changes[request] < change) ++request;
        const Entries before = request == 0 ? Entries{} : clean.entries[request - 1];
        const Entries& after = clean.entries[request];
        const std::set<std::string>& alone = sessionRequests()[request].alone;

        TempFolder data;
        vfs_.reset();
        vfs_.cutAt(change);
        playSession(data.path(), [&](const json&) { return !vfs_.powerCut(); });
        ASSERT_TRUE(vfs_.powerCut());
        vfs_.restoreLastSync();
        const std::filesystem::path file = data.path() / "settings.db";
        const Entries left = entries(file);
        const Entries steps = without(left, alone);
        EXPECT_TRUE(steps == without(before, alone) || steps == without(after, alone))
            << "request " << request << ": " << sessionRequests()[request].line.dump() << "\nleft on disk:\n"
            << text(left) << "before the request:\n"
            << text(before) << "after it:\n"
            << text(after);
        for (const std::string& key : alone) {
            const std::string value = valueOf(left, key);
            EXPECT_TRUE(value == valueOf(before, key) || value == valueOf(after, key)) << key << " " << value;
        }
        // The file is a settings store still: it opens without being moved aside.
        EXPECT_NO_THROW(platform::SqliteSettingsStore{file});
    }
}

TEST_P(PowerCut, OneRefusedWriteLosesNothing) {
    const CleanRun clean = cleanRun();
    const long total = clean.changes.back();
    for (long change = 1 + GetParam(); change <= total; change += kShards) {
        SCOPED_TRACE("change " + std::to_string(change) + " of " + std::to_string(total) + " refused");
        TempFolder data;
        vfs_.reset();
        vfs_.failOnce(change);
        json started;
        playSession(data.path(), [&](const json& answer) {
            if (started.is_null()) started = answer;
            return true;
        });
        if (change <= clean.changes.front()) {
            // Refused while the store is made: the game does not start, and says why.
            EXPECT_EQ(started["ok"], false);
            EXPECT_NE(started.value("error", "").find("settings file"), std::string::npos) << started.dump();
            continue;
        }
        EXPECT_EQ(started["ok"], true) << started.dump();
        EXPECT_EQ(text(entries(data.path() / "settings.db")), text(clean.entries.back()));
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, PowerCut, ::testing::Range(0, kShards));

} // namespace
} // namespace app_tests
