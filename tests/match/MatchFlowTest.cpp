// The match manager's phases: waiting for players, the countdown, the start of play, the stage-progress
// display, and the arena that has no respawn points (the tutorial).
#include "MatchWorld.h"

#include "fighter/CameraMovement.h"

#include <algorithm>

namespace match_test {
namespace {

// Quarter-second frames hold the countdown's times exactly: 7 s are 28 frames.
constexpr float kQuarter = 0.25f;

// The manager's state as read after one frame; label stays empty for the scene that has no
// countdown text.
struct CountdownFrame {
    int startingStage;
    bool gameStarted;
    std::string label;
};

TEST(MatchFlow, WaitingThenCountdownThenPlayAtSevenSeconds) {
    for (const std::string scene : {"1", "2"}) { // "2" has no countdown label
        SCOPED_TRACE(scene);
        MatchWorld m;
        m.load(scene);
        GameManager& gm = m.manager();
        EXPECT_TRUE(m.find("waitPlayers"));
        EXPECT_FALSE(m.find("gameStarting"));
        // The result is dropped on purpose: sounds made while loading must not show up in the list
        // for frame 1.
        m.soundsPlayed();

        std::vector<CountdownFrame> seen;
        std::vector<std::string> sounds;
        for (int frame = 1; frame <= 28; ++frame) {
            m.world->frame(kQuarter);
            // The entry at index i is the state after frame i + 1, so seen[14] belongs to frame 15
            // and seen[27] to frame 28.
            seen.push_back({gm.startingStage, gm.gameStarted, scene == "1" ? m.text("t_textStarting") : ""});
            for (const auto& s : m.soundsPlayed())
                if (s != "s_createPlayer") sounds.push_back(std::to_string(frame) + " " + s);
        }
        // 3.5 s have passed after frame 14; the countdown shows from frame 15 on, play starts at frame 28.
        EXPECT_EQ(seen[13].startingStage, 0);
        EXPECT_EQ(seen[14].startingStage, 1);
        // Frame 27 ends at 6.75 s, one frame short of the start.
        EXPECT_FALSE(seen[26].gameStarted);
        EXPECT_TRUE(seen[27].gameStarted);
        EXPECT_EQ(sounds, (std::vector<std::string>{"15 s_timer", "28 s_startPlaying"}));
        if (scene == "1") {
            std::vector<std::string> shown;
            // Repeated labels are merged, so the list holds each change once, from the first
            // countdown frame on.
            for (std::size_t i = 14; i < seen.size(); ++i)
                if (shown.empty() || shown.back() != seen[i].label) shown.push_back(seen[i].label);
            EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
        }
        EXPECT_FALSE(m.find("waitPlayers"));
        EXPECT_FALSE(m.find("gameStarting"));
        // Fighters are checked one frame after the start, because a bot that enters in the
        // starting frame is enabled only in the next.
        m.frames(1, kQuarter);
        EXPECT_FALSE(m.find("tutorialMove"));
        for (Controll* fighter : m.fighters()) {
            EXPECT_TRUE(fighter->enabled()) << fighter->gameObject().name();
            EXPECT_TRUE(fighter->startPlay);
        }
    }
}

TEST(MatchFlow, CreationPlacesThePlayerOnAPointAndTheCameraOnThePlayer) {
    MatchWorld m;
    // Skins are counted from 0, so 1 selects the second entry, fighter2.
    m.settings->setInt("CurSkin", 1);
    m.load("1");
    GameManager& gm = m.manager();
    engine::GameObject* player = gm.PlayerCharacter.get();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->name(), "fighter2");
    EXPECT_FALSE(player->getComponent<Controll>()->Bot);
    EXPECT_EQ(CameraMovement::onMainCamera(*m.world)->hero.get(), player);
    EXPECT_EQ(m.adsMessages(), std::vector<std::string>{"ShowBanner"});
    EXPECT_FALSE(m.findAny("PausePanel")->activeSelf());
    EXPECT_FALSE(gm.tutorial);
    // The results screen waits 9999 units up.
    EXPECT_FLOAT_EQ(m.find("GameFinished")->transform().position().y, 9999.0f);

    // Lowered 0.2 below the point it took, with the manager's rotation; that point is gone after the frame.
    const engine::Vec3 at = player->transform().position();
    EXPECT_FLOAT_EQ(at.y, -0.2f);
    m.frames(1);
    EXPECT_EQ(gm.countPlayersMax, 20); // the taken point still counted on the first frame
    // Compared by x and z only, since the player stands 0.2 lower than the point it took and a
    // full comparison would never match.
    for (engine::GameObject* point : m.tagged("Respawn")) {
        const engine::Vec3 p = point->transform().position();
        EXPECT_FALSE(p.x == at.x && p.z == at.z) << point->name();
    }
    EXPECT_EQ(m.settings->getInt("NotReward"), 1);
}

TEST(MatchFlow, AStoredSkinOutsideTheListFallsBackToTheFirstAndIsLogged) {
    // Arena 1 has two skins, which makes 2 the first index past the end; -1 and 99 cover a
    // negative value and one far outside.
    for (const int stored : {2, -1, 99}) {
        SCOPED_TRACE(stored);
        MatchWorld m;
        m.settings->setInt("CurSkin", stored);
        m.load("1");
        ASSERT_TRUE(m.manager().PlayerCharacter);
        EXPECT_EQ(m.manager().PlayerCharacter->name(), "fighter");
        const auto log = m.log();
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& line) {
            return line.find("\"CurSkin\" " + std::to_string(stored) + " is not an entry of Skins") !=
                   std::string::npos;
        }));
    }
}

TEST(MatchFlow, StageDisplayShowsTheGroupAndRemovesTheCellsDone) {
    struct Case {
        int storedLevel;
        std::string left, right;
        int cellsDone;
    };
    // The tens of the stored level pick the group and the units the cells done: 23 shows 3 and 4
    // with three cells removed, 39 shows 4 and 5 with nine. Level 0 belongs to the first group
    // with no cell removed.
    for (const Case& c : std::vector<Case>{{1, "1", "2", 1},
                                           {9, "1", "2", 9},
                                           {11, "2", "3", 1},
                                           {23, "3", "4", 3},
                                           {39, "4", "5", 9},
                                           {0, "1", "2", 0}}) {
        SCOPED_TRACE(c.storedLevel);
        MatchWorld m;
        m.settings->setInt("Level", c.storedLevel);
        m.load("1");
        m.frames(1);
        EXPECT_EQ(m.text("t_levelL"), c.left);
        EXPECT_EQ(m.text("t_levelR"), c.right);
        EXPECT_EQ(m.manager().level, c.cellsDone); // the position inside the group, read at the finish
        // A removed cell can no longer be found: for level 23, c1 to c3 must be gone and c4 to c9
        // still there.
        for (int i = 1; i <= 9; ++i) EXPECT_EQ(m.find("c" + std::to_string(i)) == nullptr, i <= c.cellsDone) << i;
    }
}

TEST(MatchFlow, TimersFreezeWhileTheTimeScaleIsZero) {
    MatchWorld m;
    m.load("1");
    // Lets the countdown get under way first, so that the frozen timer is one that was really
    // running.
    m.frames(10);
    GameManager& gm = m.manager();
    const float start = gm.startTimer;
    const int fighters = gm.countPlayers;
    m.world->time().setTimeScale(0);
    // Long enough for further bots to enter if the entry timer still ran, which the unchanged
    // fighter count rules out.
    m.frames(200);
    EXPECT_EQ(gm.startTimer, start);
    EXPECT_EQ(gm.countPlayers, fighters);
}

TEST(MatchFlow, ABotEnteringInTheFrameOfTheStartJoinsPlayOnTheNextFrame) {
    MatchWorld m;
    m.load("1");
    GameManager& gm = m.manager();
    m.frames(1);
    gm.respTimer = 100; // no more entries until the frame of the start
    // startTimer counts down, so this stops with at most one frame left and the next frame is the
    // one that starts play.
    ASSERT_TRUE(m.runUntil([&] { return gm.startTimer <= MatchWorld::kFrame; }, 8.0f));
    // An expired entry timer makes a bot enter in that very frame.
    gm.respTimer = -1;
    m.frames(1);
    ASSERT_TRUE(gm.gameStarted);
    const std::vector<Controll*> fighters = m.fighters();
    // The player, the bot that entered before the timer was held back, and the late one, which
    // comes last in the list.
    ASSERT_EQ(fighters.size(), 3u);
    Controll* late = fighters.back();
    // In the starting frame the manager enables the waiting fighters before it lets the new one
    // in, so this bot misses that pass and is picked up a frame later.
    EXPECT_FALSE(late->enabled()) << "released before it entered";
    m.frames(1);
    EXPECT_TRUE(late->enabled());
    EXPECT_TRUE(late->startPlay);
    EXPECT_EQ(gm.countPlayers, 3);
}

TEST(MatchFlow, InTheMenuTheManagerOnlyHoldsTheLists) {
    MatchWorld m;
    m.load("MainMenu");
    // Runs past the 7 s at which an arena would start play, so a countdown running in the menu
    // would show.
    m.run(8.0f);
    GameManager& gm = m.manager();
    EXPECT_TRUE(gm.inMenu);
    EXPECT_FALSE(gm.PlayerCharacter);
    EXPECT_FALSE(gm.gameStarted);
    EXPECT_EQ(gm.startTimer, 0.0f);
    EXPECT_TRUE(m.fighters().empty());
    // Creating the player in an arena sets this to 1; here it stays 0 because no player is
    // created.
    EXPECT_EQ(m.settings->getInt("NotReward"), 0);
    EXPECT_EQ(gm.Skins.size(), 2u);
}

} // namespace
} // namespace match_test
