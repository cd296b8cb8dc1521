// Places, the results table with its twelfth row kept for the player, the gold formula, the end of the
// match and the stored progress it leaves.
#include "MatchWorld.h"

#include "engine/components/Image.h"

#include <algorithm>
#include <limits>

namespace match_test {
namespace {

/// A full arena of twenty fighters in play, the player's fighter named as its label would name it.
class Results : public testing::Test {
protected:
    void SetUp() override {
        m.settings->setInt("Gold", 300);
        m.settings->setInt("Level", 4);
        m.settings->setInt("CurrentStage", 2);
        m.load("1");
        m.run(7.2f);
        ASSERT_TRUE(gm().gameStarted);
        ASSERT_EQ(gm().countPlayers, 20);
        player()->gameObject().setName("Player1234");
        int n = 0;
        for (Controll* f : m.fighters())
            if (f->Bot) {
                f->gameObject().setName("bot" + std::to_string(++n));
                bots.push_back(f);
            }
    }

    GameManager& gm() { return m.manager(); }
    Controll* player() { return gm().PlayerCharacter->getComponent<Controll>(); }
    /// Kills the next `count` bots, one per frame.
    void killBots(int count) {
        for (int i = 0; i < count; ++i) {
            bots.at(next++)->YouGotKilled();
            m.frames(1);
        }
    }
    void killPlayer(int kills, int streak) {
        player()->killCount = kills;
        player()->killCountRowMax = streak;
        player()->YouGotKilled();
        m.frames(1);
    }
    struct Row {
        std::string num, name, kills;
        bool shown;
        bool black;
    };
    Row row(int i) {
        engine::GameObject* r = m.find("place" + std::to_string(i));
        const engine::Color c = r->getComponent<engine::Image>()->color;
        // A hidden row waits 99999 units aside.
        const bool shown = std::abs(r->transform().localPosition().x) < 1.0f;
        return {r->transform().find("t_num")->getComponent<engine::TextLabel>()->text,
                r->transform().find("t_playerName")->getComponent<engine::TextLabel>()->text,
                r->transform().find("t_playerKills")->getComponent<engine::TextLabel>()->text, shown,
                c == engine::Color(0, 0, 0, 1)};
    }
    bool resultsShown() { return m.find("GameFinished")->transform().localPosition() == engine::Vec3(0); }

    MatchWorld m{7};
    std::vector<Controll*> bots;
    std::size_t next = 0;
};

TEST_F(Results, ThePlayerDyingFirstTakesTheLastRowWithTheTruePlace) {
    killPlayer(0, 0);
    EXPECT_EQ(gm().goldEarn, 50);
    EXPECT_EQ(m.text("t_countPlayers"), "19/20");
    Row last = row(12);
    EXPECT_TRUE(last.shown);
    EXPECT_EQ(last.num, "20");
    EXPECT_EQ(last.name, "Player1234");
    EXPECT_EQ(last.kills, "0");
    EXPECT_TRUE(last.black);
    EXPECT_EQ(gm().place12busy, 1);

    killBots(8); // places 19 to 12: no row
    for (int i = 1; i <= 11; ++i) EXPECT_FALSE(row(i).shown) << i;
    EXPECT_EQ(row(12).name, "Player1234");
    killBots(1);
    Row eleventh = row(11);
    EXPECT_TRUE(eleventh.shown);
    EXPECT_EQ(eleventh.num, "11");
    EXPECT_EQ(eleventh.name, "bot9");
    EXPECT_FALSE(eleventh.black);
}

TEST_F(Results, APlayerWhoWinsIsPlacedFirstByTheSurvivorPass) {
    killBots(19);
    // Without the player, the twelfth row goes to the bot in twelfth place.
    EXPECT_EQ(row(12).name, "bot9");
    EXPECT_EQ(gm().countPlayers, 1);
    player()->killCount = 8;
    player()->killCountRowMax = 4;
    m.soundsPlayed();
    m.nativeCalls();
    ASSERT_TRUE(m.runUntil([&] { return resultsShown(); }, 2.0f));

    EXPECT_EQ(gm().goldEarn, 440); // 10 x 19 + 15 x 8 + 20 x 4 + 50
    EXPECT_EQ(m.text("t_endStatus"), "你赢了！");
    EXPECT_EQ(m.text("t_goldEarn"), "440");
    EXPECT_EQ(m.text("t_killsMax"), "8");
    EXPECT_EQ(m.text("t_killsRow"), "4");
    const Row first = row(1);
    EXPECT_EQ(first.name, "Player1234");
    EXPECT_EQ(first.kills, "8");
    EXPECT_TRUE(first.black);
    const auto sounds = m.soundsPlayed();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "s_victory"), sounds.end());
    const auto calls = m.nativeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), platform::RecordingNativeActivity::Call{"ADShowNative", "103"}),
              calls.end());
    EXPECT_EQ(m.settings->getInt("Gold"), 740);
    EXPECT_EQ(m.settings->getInt("Level"), 5);
    EXPECT_EQ(m.settings->getInt("CurrentStage"), 2);
    m.frames(1);
    EXPECT_EQ(m.fighters().size(), 0u); // the survivor stops
}

TEST_F(Results, ThePlayerDyingSecondLeavesTheLastBotToTheSurvivorPass) {
    killBots(18);
    killPlayer(2, 1);
    EXPECT_EQ(row(2).name, "Player1234");
    m.soundsPlayed();
    ASSERT_TRUE(m.runUntil([&] { return resultsShown(); }, 2.0f));
    EXPECT_EQ(m.text("t_endStatus"), "你倒下了");
    EXPECT_EQ(row(1).name, "bot19");
    EXPECT_FALSE(row(1).black);
    const auto sounds = m.soundsPlayed();
    EXPECT_EQ(std::find(sounds.begin(), sounds.end(), "s_victory"), sounds.end());
    EXPECT_EQ(gm().goldEarn, 10 * 18 + 30 + 20 + 50);
}

TEST_F(Results, ResultsComeOneAndAHalfSecondsAfterThePlayersDeathAndTheBotsFightOn) {
    killBots(2);
    killPlayer(1, 1);
    // The frame after the death finds the body gone and starts the end delay.
    EXPECT_TRUE(gm().playerDead);
    m.run(1.46f);
    EXPECT_FALSE(resultsShown());
    m.frames(2);
    EXPECT_TRUE(resultsShown());
    EXPECT_TRUE(gm().gameFinished);
    EXPECT_EQ(m.text("t_endStatus"), "你倒下了");
    EXPECT_EQ(row(12).num, "18");
    EXPECT_EQ(m.settings->getInt("Gold"), 300 + 20 + 15 + 20 + 50);

    // "b_nothx" waits 2.2 s, counted from the frame the results came in.
    EXPECT_FALSE(m.find("b_nothx"));
    m.run(2.16f);
    EXPECT_FALSE(m.find("b_nothx"));
    m.frames(2);
    EXPECT_TRUE(m.find("b_nothx"));

    // Later deaths still fill rows and lower the count; the last bot is never placed.
    killBots(static_cast<int>(bots.size() - next) - 1);
    EXPECT_EQ(gm().countPlayers, 1);
    EXPECT_EQ(row(2).name, "bot18");
    EXPECT_FALSE(row(1).shown);
    m.run(2.0f);
    EXPECT_FALSE(row(1).shown);
    EXPECT_EQ(m.settings->getInt("Gold"), 300 + 105); // credited once
}

TEST(ResultsProgress, LevelSkipsTheMultiplesOfTenAndAGroupDoneRaisesTheStage) {
    struct Case {
        int level, levelAfter, stageAfter;
    };
    for (const Case& c :
         std::vector<Case>{{1, 2, 1}, {4, 5, 1}, {9, 11, 2}, {11, 12, 1}, {18, 19, 1}, {19, 21, 2}, {29, 31, 2}}) {
        SCOPED_TRACE(c.level);
        MatchWorld m;
        m.settings->setInt("Level", c.level);
        m.settings->setInt("CurrentStage", 1);
        m.load("3");
        m.run(7.2f);
        m.manager().PlayerCharacter->getComponent<Controll>()->YouGotKilled();
        m.run(2.0f);
        ASSERT_TRUE(m.manager().goldEarned);
        EXPECT_EQ(m.settings->getInt("Level"), c.levelAfter);
        EXPECT_EQ(m.settings->getInt("CurrentStage"), c.stageAfter);
        m.manager().FinishGameOnce(); // a second call grants nothing more
        EXPECT_EQ(m.settings->getInt("Level"), c.levelAfter);
    }
}

TEST(ResultsProgress, TheRewardAndTheCountsStopAtThe32BitLimits) {
    constexpr int kMax = std::numeric_limits<int>::max();
    MatchWorld m;
    m.settings->setInt("Gold", kMax - 10);
    m.settings->setInt("Level", kMax); // position 7 of its group
    m.settings->setInt("CurrentStage", 1);
    m.settings->setInt("NotReward", kMax);
    m.load("3");
    m.run(7.2f);
    EXPECT_EQ(m.settings->getInt("NotReward"), kMax);
    m.manager().PlayerCharacter->getComponent<Controll>()->YouGotKilled();
    m.run(2.0f);
    ASSERT_TRUE(m.manager().goldEarned);
    EXPECT_GE(m.manager().goldEarn, 50);
    EXPECT_EQ(m.settings->getInt("Gold"), kMax);
    EXPECT_EQ(m.settings->getInt("Level"), kMax);
    EXPECT_EQ(m.settings->getInt("CurrentStage"), 1);
    m.settings->setInt("Gold", kMax - 1);
    m.manager().ReceiveClaim(); // "NotReward" of 4 or more: six times the match's gold
    EXPECT_EQ(m.settings->getInt("Gold"), kMax);
}

// A store that takes no writes (a full disk, a read-only file) fails the reward once: the results stay
// usable, the results' native ad is asked for once, and no-thanks leaves for the menu.
TEST(ResultsProgress, AStoreThatRefusesTheRewardLeavesTheResultsWorking) {
    MatchWorld m;
    m.settings->setInt("Gold", 300);
    m.load("3");
    m.run(7.2f);
    m.settings->refusing = true;
    m.nativeCalls();
    m.manager().PlayerCharacter->getComponent<Controll>()->YouGotKilled();
    ASSERT_TRUE(m.runUntil([&] { return m.manager().gameFinished; }, 2.0f));
    m.run(5.0f);
    const auto calls = m.nativeCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), platform::RecordingNativeActivity::Call{"ADShowNative", "103"}),
              1);
    const auto lines = m.log();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("GameManager.update") != std::string::npos; }),
              1);
    EXPECT_EQ(m.settings->getInt("Gold"), 300);
    ASSERT_NE(m.manager().b_nothx.get(), nullptr);
    EXPECT_TRUE(m.manager().b_nothx->activeSelf());
    m.manager().ButtonNoThx();
    m.frames(1);
    EXPECT_EQ(m.world->activeScene(), "MainMenu");
}

} // namespace
} // namespace match_test
