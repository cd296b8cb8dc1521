// How a match from the menu's Play ends, through the driver on the built-in content: by the player's
// death while the bots fight on, and by the last bot falling with the player standing; each time the
// results screen, the gold formula, the stored progress and the menu it goes back to agree.
#include "MenuDriver.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

namespace app_tests {
namespace {

using nlohmann::json;

constexpr int kFighters = 20;
constexpr int kStartGold = 300;

class MatchEnd : public MenuDriver {
protected:
    /// A player past the tutorial presses Play and waits for the countdown to end in arena 1.
    void SetUp() override {
        MenuDriver::SetUp();
        store("StartGameCount", 1);
        backToMenu();
        ASSERT_EQ(clickToScene(kPlay), "1");
        for (int i = 0; i < 20 && !manager("gameStarted").get<bool>(); ++i) run(0.5);
        ASSERT_TRUE(manager("gameStarted").get<bool>());
        ASSERT_EQ(manager("countPlayers"), kFighters);
        player_ = manager("PlayerCharacter").get<std::string>();
        sounds();
    }

    json manager(const std::string& field) { return get("GameManager", "GameManager", field); }
    bool resultsShown() { return object("GameFinished")["position"][1].get<double>() == 0.0; }
    std::string label(const std::string& path) { return object(path)["text"]; }

    /// The shown results row that names the player: its place and kills, or {-1, -1} when none does.
    std::pair<int, int> playerRow() {
        for (int i = 1; i <= 12; ++i) {
            const std::string row = "place" + std::to_string(i);
            if (label(row + "/t_playerName") != player_) continue;
            return {std::stoi(label(row + "/t_num")), std::stoi(label(row + "/t_playerKills"))};
        }
        return {-1, -1};
    }

    /// What the results pay: ten a fighter outlasted, fifteen a kill, twenty a kill of the best streak,
    /// fifty for playing.
    static int goldFor(int place, int kills, int streak) {
        return 10 * (kFighters - place) + 15 * kills + 20 * streak + 50;
    }

    /// The results, the stored progress and, after no-thanks, the menu's gold.
    void expectEnd(const std::string& status, int place, bool victory) {
        EXPECT_EQ(label("t_endStatus"), status);
        const int kills = std::stoi(label("t_killsMax"));
        const int streak = std::stoi(label("t_killsRow"));
        EXPECT_EQ(playerRow(), std::make_pair(place, kills));
        const int earned = goldFor(place, kills, streak);
        EXPECT_EQ(manager("goldEarn"), earned);
        EXPECT_EQ(label("t_goldEarn"), std::to_string(earned));
        EXPECT_EQ(stored("Gold"), kStartGold + earned);
        EXPECT_EQ(stored("Level"), 2);
        EXPECT_EQ(stored("StartGameCount"), 2);
        const std::vector<std::string> played = sounds();
        EXPECT_EQ(std::count(played.begin(), played.end(), "s_victory"), victory ? 1 : 0);

        for (int i = 0; i < 10 && !click("b_nothx"); ++i) run(0.5);
        ASSERT_EQ(ok({{"cmd", "frames"}, {"n", 2}})["scene"], "MainMenu");
        EXPECT_EQ(label("t_gold"), std::to_string(kStartGold + earned)) << "the menu shows the gold kept";
    }

    std::string player_;
};

TEST_F(MatchEnd, ThePlayersDeathEndsItOneAndAHalfSecondsLaterAtThePlaceItFell) {
    // The player stands still while the bots fight; once half the field is out it falls (as a hit
    // would fell it, unless one has already). Each step is a tenth of a second.
    int before = kFighters;
    for (int step = 0; step < 1800 && !manager("playerDead").get<bool>() && before > kFighters / 2; ++step) {
        run(0.1);
        if (!manager("playerDead").get<bool>()) before = manager("countPlayers");
    }
    if (!manager("playerDead").get<bool>()) {
        ok({{"cmd", "call"}, {"object", player_}, {"component", "Controll"}, {"op", "YouGotKilled"}});
        frames(1);
    }
    ASSERT_TRUE(manager("playerDead").get<bool>());
    EXPECT_FALSE(resultsShown());
    // Its place is the count of fighters standing before it fell, less those that fell with it.
    const int place = playerRow().first;
    EXPECT_LE(place, before);
    EXPECT_GE(place, manager("countPlayers").get<int>() + 1);
    run(1.3);
    EXPECT_FALSE(resultsShown()) << "the results wait 1.5 s";
    run(0.4);
    ASSERT_TRUE(resultsShown());
    EXPECT_TRUE(manager("gameFinished").get<bool>());
    expectEnd("你倒下了", place, false);
}

TEST_F(MatchEnd, TheLastBotFallingLeavesThePlayerFirstWithTheWinnersPay) {
    std::vector<std::string> bots;
    const json fighters = ok({{"cmd", "find"}, {"component", "Controll"}});
    for (const json& name : fighters["objects"])
        if (name != player_) bots.push_back(name);
    ASSERT_EQ(bots.size(), static_cast<std::size_t>(kFighters - 1));
    // One a frame; a bot another one has already taken out is passed over.
    for (const std::string& bot : bots) {
        if (object(bot).value("exists", false))
            ok({{"cmd", "call"}, {"object", bot}, {"component", "Controll"}, {"op", "YouGotKilled"}});
        frames(1);
    }
    EXPECT_EQ(manager("countPlayers"), 1);
    EXPECT_FALSE(manager("playerDead").get<bool>());
    for (int i = 0; i < 20 && !resultsShown(); ++i) run(0.1);
    ASSERT_TRUE(resultsShown()) << "the survivor's results come within two seconds";
    expectEnd("你赢了！", 1, true);
}

} // namespace
} // namespace app_tests
