// A player's session played the way `dash-arena sim` without a scene plays it: from the start-up scenes
// through the menu's Play, the tutorial first on a fresh player, the games after it, the rewarded offers
// taken, declined or failed, and the stored progress the summary reports.
#include "TempFolder.h"

#include "app/SessionSim.h"
#include "match/MatchTuning.h"
#include "match/SceneContract.h"
#include "menu/Menu.h"
#include "platform/sqlite/SqliteSettingsStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <sstream>

namespace app_tests {
namespace {

using nlohmann::json;

// Offers are left at their default, which declines them; a test that wants them sets the field
// itself. The matches asked for do not include the tutorial, so 2 on a fresh folder gives three
// games. The fixed seed keeps the runs repeatable.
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
    // An assertion that stops the test, since the lines below index into the games.
    ASSERT_EQ(report.games.size(), 3u) << "the tutorial, then two games";
    EXPECT_EQ(report.games[0].scene, "tutorial");
    EXPECT_EQ(report.games[0].end, "menu");
    // Starts at 1 because the tutorial returns to the menu without a results table or gold.
    for (std::size_t i = 1; i < report.games.size(); ++i) {
        const app::SimReport& game = report.games[i];
        EXPECT_EQ(game.end, "results") << game.scene;
        EXPECT_FALSE(game.results.empty()) << game.scene;
        EXPECT_EQ(std::count_if(game.results.begin(), game.results.end(), [](const auto& r) { return r.player; }), 1)
            << game.scene;
        EXPECT_FALSE(game.goldEarned.empty()) << game.scene;
    }
    EXPECT_EQ(report.scenes.back(), "MainMenu") << "back to the menu after the last game";

    // Opened after the run has returned, so the report is checked against what reached the disk.
    platform::SqliteSettingsStore store(data.path() / "settings.db");
    EXPECT_EQ(report.storedGold, store.getInt("Gold"));
    EXPECT_EQ(report.storedLevel, store.getInt("Level"));
    EXPECT_EQ(report.storedStage, store.getInt("CurrentStage"));
    // Each unlock bought is stored as owned, and gold under the cheaper price is what is left unspent.
    int skins = 0, hats = 0;
    for (const std::string& unlock : report.unlocks) {
        // An unlock reads as a kind, a space and an index: "skin 3" is cut after the space and
        // checked under the key Skin3. What does not begin with "skin " counts as a hat.
        const bool skin = unlock.rfind("skin ", 0) == 0;
        (skin ? skins : hats) += 1;
        EXPECT_EQ(store.getInt((skin ? "Skin" : "Hat") + unlock.substr(unlock.find(' ') + 1)), 1) << unlock;
    }
    // Counting purchases from the report and owned items separately catches an unlock that was
    // reported but not stored, or stored twice over.
    EXPECT_EQ(report.skinsOwned, 1 + skins) << "the first-start skin and those bought";
    EXPECT_EQ(report.hatsOwned, 1 + hats);
    // Holds for this seed and the present prices and rewards; a change to the game's balance can
    // move it.
    EXPECT_FALSE(report.unlocks.empty()) << "two games pay for at least one skin";
    EXPECT_TRUE(report.offers.empty()) << "offers are declined by default";

    // The same folder goes on as the same player: no tutorial the second time.
    const app::SessionSimReport again = app::SessionSim::run(sessionOptions(data.path().string(), 1));
    // One match asked for and one game played: had the tutorial been repeated, there would be two.
    ASSERT_EQ(again.games.size(), 1u);
    EXPECT_NE(again.games[0].scene, "tutorial");
    EXPECT_EQ(again.games[0].end, "results");
}

// Returns pointers into the report, in the order the offers were made, so the report must outlive
// the result and must not be a temporary.
std::vector<const app::SessionSimReport::Offer*> offersOf(const app::SessionSimReport& report,
                                                          const std::string& kind) {
    std::vector<const app::SessionSimReport::Offer*> found;
    for (const auto& o : report.offers)
        if (o.offer == kind) found.push_back(&o);
    return found;
}

bool isWeapon(const std::string& item) {
    // The weapons are the first weaponCount entries of the item names, so the loop stops there and
    // later names do not count as weapons.
    for (int i = 0; i < contract::item::weaponCount; ++i)
        if (item == contract::item::names[i]) return true;
    return false;
}

TEST(SessionSim, OffersAreTakenOrFailedAsChosenAndPayWhatTheGameGrants) {
    struct Case {
        app::Offers offers;
        const char* start; ///< the offer taken in the offer window
        bool rewarded;
    };
    // Fail still expects the speed start to be offered; only its reward must be missing, which is
    // why it shares that name with the first case.
    for (const Case& c :
         {Case{app::Offers::Speed, "speed start", true}, Case{app::Offers::Weapon, "weapon start", true},
          Case{app::Offers::Fail, "speed start", false}}) {
        SCOPED_TRACE(c.start + std::string(c.rewarded ? " rewarded" : " failed"));
        TempFolder data;
        // Three matches on a fresh folder make four games: index 0 is the tutorial and index 3 the
        // third real game, the first to get the offer window.
        app::SessionSimOptions options = sessionOptions(data.path().string(), 3);
        options.offers = c.offers;
        const app::SessionSimReport report = app::SessionSim::run(options);
        ASSERT_EQ(report.games.size(), 4u);

        // The free gold before every Play, the tutorial's too.
        const auto gifts = offersOf(report, "free gold");
        ASSERT_EQ(gifts.size(), 4u);
        for (std::size_t i = 0; i < gifts.size(); ++i) {
            // One gift belongs to each game in order, so position and game number must match, with
            // the tutorial as game 0.
            EXPECT_EQ(gifts[i]->game, static_cast<int>(i));
            EXPECT_EQ(gifts[i]->rewarded, c.rewarded);
            EXPECT_EQ(gifts[i]->gold, c.rewarded ? Menu::kFreeGold : 0);
        }
        // The claim after every game that reached its results: the video path adds twice the match's gold.
        const auto claims = offersOf(report, "claim x3");
        // Three and not four, as the tutorial never reaches a results table.
        ASSERT_EQ(claims.size(), 3u);
        for (const auto* claim : claims) {
            const app::SimReport& game = report.games[static_cast<std::size_t>(claim->game)];
            EXPECT_EQ(claim->rewarded, c.rewarded) << game.scene;
            // The gold shown is text and has to be converted. A match that shows 50 pays 100 more
            // for the video, three times the amount in all; a failed video adds nothing.
            EXPECT_EQ(claim->gold, c.rewarded ? tuning::match::kClaimFactor * std::stoi(game.goldEarned) : 0)
                << game.scene;
        }
        // The offer window comes from the third game started on; its reward starts the game.
        const auto starts = offersOf(report, c.start);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0]->game, 3);
        EXPECT_EQ(starts[0]->rewarded, c.rewarded);
        EXPECT_EQ(report.games[3].end, "results") << "a failed start is declined and the game played";
        if (c.offers == app::Offers::Weapon) {
            // The weapon start hands the player a weapon within moments of the start.
            const app::SimReport& game = report.games[3];
            // A negative time means that the start has not been seen yet, so pickups from the
            // waiting phase are passed over.
            double started = -1.0;
            for (const auto& e : game.events) {
                if (e.kind == "start") started = e.time;
                // The order of the tests matters: the "bot" field is looked up only once the event
                // is known to be a pickup. What gets past this line is the player's own first
                // pickup after the start, and the loop ends with it.
                if (started < 0.0 || e.kind != "pickup" || e.fields["bot"] == true) continue;
                EXPECT_TRUE(isWeapon(e.fields["item"])) << e.text;
                EXPECT_LT(e.time - started, 3.0) << e.text;
                break;
            }
        }
        platform::SqliteSettingsStore store(data.path() / "settings.db");
        EXPECT_EQ(report.storedGold, store.getInt("Gold"));
    }
}

TEST(SessionSim, OffersOnANativeSideThatAnswersNoVideosAreRefused) {
    TempFolder data;
    app::SessionSimOptions options = sessionOptions(data.path().string(), 1);
    options.offers = app::Offers::Speed;
    // Taking offers needs a native side that answers videos. The run must refuse the combination
    // with an error that names the side it needs, instead of playing on without rewards.
    options.session.native = app::NativeSide::None;
    try {
        app::SessionSim::run(options);
        ADD_FAILURE() << "the session ran";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("desktop native side"), std::string::npos) << e.what();
    }
}

TEST(SessionSim, JsonHoldsTheScenesEachGameAndTheStoredProgress) {
    TempFolder data;
    std::ostringstream out, err;
    // Stops here on a failure so that the error output is shown instead of a parse error.
    ASSERT_EQ(app::SessionSim::print(sessionOptions(data.path().string(), 1), true, out, err), 0) << err.str();
    // Parsing the whole output also proves that nothing but the one document was written to it,
    // since trailing text would throw.
    const json doc = json::parse(out.str());
    EXPECT_TRUE(doc["scenes"].is_array());
    // The tutorial and the one match asked for, so index 1 below is the match.
    ASSERT_EQ(doc["games"].size(), 2u);
    EXPECT_EQ(doc["games"][1]["end"], "results");
    EXPECT_TRUE(doc["games"][1]["results"].is_array());
    // Nothing may be earned or spent after the last game, so its stored gold is also the
    // session's.
    EXPECT_EQ(doc["stored"]["Gold"], doc["games"][1]["stored"]["Gold"]);
    EXPECT_TRUE(doc["stored"].contains("Level"));
    EXPECT_TRUE(doc["stored"].contains("CurrentStage"));
    EXPECT_TRUE(doc["unlocks"].is_array());
    // Declined offers give an empty array, not a null or a missing member, so a reader can loop
    // over it without a check.
    EXPECT_EQ(doc["offers"], json::array());
    EXPECT_GE(doc["skinsOwned"].get<int>(), 1);
    EXPECT_GE(doc["hatsOwned"].get<int>(), 1);
}

} // namespace
} // namespace app_tests
