// The end-of-match and pause buttons and the reward dispatcher, with the native calls they make.
#include "MatchWorld.h"

#include <algorithm>

namespace match_test {
namespace {

using Call = platform::RecordingNativeActivity::Call;

/// Loads the scene and lets the end-of-frame switch happen.
bool switchedTo(MatchWorld& m, const std::string& scene, int frames = 3) {
    // The loop stops at the frame that switches, so the new scene gets no extra frames. With
    // `frames` at 1 the switch must come in the very next frame.
    for (int i = 0; i < frames && m.world->activeScene() != scene; ++i) m.frames(1);
    return m.world->activeScene() == scene;
}

TEST(PausePanel, PauseFreezesTheMatchAndEachButtonSetsTheTimeScaleBack) {
    MatchWorld m;
    m.load("1");
    m.frames(10);
    GameManager& gm = m.manager();
    // Taking the calls also clears them, so the comparison below sees just those made by
    // GamePause, in their order.
    m.nativeCalls();

    gm.GamePause();
    EXPECT_EQ(m.nativeCalls(), (std::vector<Call>{{"TestADShowNative", "101"}, {"ADShowNative", "101"}}));
    EXPECT_TRUE(m.find("PausePanel"));
    EXPECT_EQ(m.world->time().timeScale(), 0.0f);
    const float start = gm.startTimer;
    // Fifty frames would take a whole second off the countdown at full speed. At time scale 0
    // nothing is subtracted, so the exact comparison holds.
    m.frames(50);
    EXPECT_EQ(gm.startTimer, start);

    gm.GameContinue();
    EXPECT_EQ(m.nativeCalls(), (std::vector<Call>{{"ADShowNative", "108"}}));
    EXPECT_FALSE(m.find("PausePanel"));
    EXPECT_EQ(m.world->time().timeScale(), 1.0f);
    m.frames(1);
    EXPECT_FLOAT_EQ(gm.startTimer, start - MatchWorld::kFrame);
}

TEST(PausePanel, RestartLoadsTheSameArenaAfreshAndMenuLoadsTheMenu) {
    struct Case {
        void (GameManager::*button)();
        std::string code;
        std::string scene;
    };
    for (const Case& c :
         std::vector<Case>{{&GameManager::GameReStart, "108", "1"}, {&GameManager::GameMenu, "106", "MainMenu"}}) {
        SCOPED_TRACE(c.scene);
        MatchWorld m;
        m.load("1");
        // Two seconds bring the countdown from 7 to about 5, so the 6.98 expected after a restart
        // shows that the arena began anew.
        m.frames(100);
        GameManager& gm = m.manager();
        gm.GamePause();
        m.nativeCalls();
        (gm.*c.button)();
        EXPECT_EQ(m.nativeCalls(), (std::vector<Call>{{"ADShowNative", c.code}}));
        EXPECT_EQ(m.world->time().timeScale(), 1.0f);
        // A restart keeps the scene name "1", so the name cannot show the switch. The Ref empties
        // when the old manager's object goes, and from then on `gm` must not be used.
        const engine::Ref<engine::GameObject> old(&gm.gameObject());
        // Loaded asynchronously: the switch comes on a later frame.
        ASSERT_TRUE(m.runUntil([&] { return !old; }, 0.2f));
        EXPECT_EQ(m.world->activeScene(), c.scene);
        if (c.scene == "1") {
            m.frames(1);
            EXPECT_FALSE(m.manager().gameStarted);
            EXPECT_NEAR(m.manager().startTimer, 7.0f - MatchWorld::kFrame, 1e-4f);
            EXPECT_EQ(m.fighters().size(), 2u);
        }
    }
}

TEST(PausePanel, OnceTheMatchIsOverThereIsNoPauseAndTheMenuRunsAtFullSpeed) {
    MatchWorld m;
    m.load("1");
    // This outlasts the 7 s countdown, so the match is under way and the pause button is on
    // screen.
    m.run(7.2f);
    GameManager& gm = m.manager();
    ASSERT_TRUE(m.find("b_pause"));
    m.manager().PlayerCharacter->getComponent<Controll>()->YouGotKilled();
    ASSERT_TRUE(m.runUntil([&] { return gm.gameFinished; }, 2.0f));
    EXPECT_FALSE(m.find("b_pause")) << "the pause button goes with the results";

    // A pause asked for anyway (a window losing the focus) does nothing on the results screen.
    m.nativeCalls();
    gm.GamePause();
    EXPECT_EQ(m.world->time().timeScale(), 1.0f);
    EXPECT_FALSE(m.find("PausePanel"));
    EXPECT_TRUE(m.nativeCalls().empty());
    gm.ButtonNoThx();
    ASSERT_TRUE(switchedTo(m, "MainMenu", 1));
    EXPECT_EQ(m.world->time().timeScale(), 1.0f);
}

TEST(PausePanel, ALeftPauseDoesNotFollowIntoTheNextScene) {
    MatchWorld m;
    m.load("1");
    m.frames(10);
    m.manager().GamePause();
    ASSERT_EQ(m.world->time().timeScale(), 0.0f);
    // The switch itself comes in the next frame, and the time scale is still 0 until then. Putting
    // it back is left to the scene change.
    m.world->loadScene("MainMenu"); // as a results or reward handler leaves, without touching the time scale
    ASSERT_TRUE(switchedTo(m, "MainMenu", 1));
    EXPECT_EQ(m.world->time().timeScale(), 1.0f);
    m.frames(1);
    EXPECT_GT(m.world->time().deltaTime(), 0.0f);
}

TEST(EndScreens, NoThanksLeavesForTheMenuAfterAnInterstitialWhereAdsExists) {
    for (const std::string scene : {"1", "2"}) { // "2" has no "ADS"
        SCOPED_TRACE(scene);
        MatchWorld m;
        m.load(scene);
        // Unlike nativeCalls(), adsMessages() does not clear what it returns, so the test compares
        // sizes before and after. Without an "ADS" object the list is empty, and calling back() on
        // it would be undefined.
        const std::vector<std::string> before = m.adsMessages();
        m.manager().ButtonNoThx();
        if (scene == "1") {
            EXPECT_EQ(m.adsMessages().size(), before.size() + 1);
            EXPECT_EQ(m.adsMessages().back(), "ShowInterstitial finished_game");
        }
        EXPECT_TRUE(switchedTo(m, "MainMenu", 1));
    }
}

TEST(EndScreens, RateWindowButtonsCloseItAndLeaveForTheMenu) {
    struct Case {
        void (GameManager::*button)();
        bool rated;
        bool interstitial;
    };
    for (const Case& c : std::vector<Case>{{&GameManager::ButtonRateIt, true, false},
                                           {&GameManager::ButtonNoRate, false, true},
                                           {&GameManager::ButtonCloseRate, false, true}}) {
        MatchWorld m;
        m.load("1");
        GameManager& gm = m.manager();
        gm.showRate = true;
        gm.ButtonNoThx(); // brings the rate window in instead of leaving
        m.frames(1);
        EXPECT_EQ(m.world->activeScene(), "1");
        EXPECT_FALSE(m.findAny("GameFinished"));
        EXPECT_EQ(m.find("RateUsWindow")->transform().localPosition(), engine::Vec3(0));

        (gm.*c.button)();
        EXPECT_EQ(m.settings->getInt("RatePlayedGame"), c.rated ? 99999 : 0);
        const auto ads = m.adsMessages();
        // The count also covers the ButtonNoThx call above, so the 0 for ButtonRateIt shows that
        // bringing in the rate window sends no interstitial.
        EXPECT_EQ(std::count(ads.begin(), ads.end(), "ShowInterstitial finished_game"), c.interstitial ? 1 : 0);
        EXPECT_TRUE(switchedTo(m, "MainMenu", 1));
    }
}

/// An arena whose match has ended with the player's death at place 5 with 3 kills and a streak of 2:
/// 10 x 15 + 15 x 3 + 20 x 2 + 50 = 285 gold.
class Claim : public testing::Test {
protected:
    void SetUp() override {
        m.settings->setInt("Gold", 1000);
        m.load("1");
        m.run(7.2f);
        std::vector<Controll*> bots;
        for (Controll* f : m.fighters())
            if (f->Bot) bots.push_back(f);
        ASSERT_EQ(bots.size(), 19u);
        // Fifteen deaths leave five of the twenty fighters, so the player, dying next, takes place
        // 5.
        for (int i = 0; i < 15; ++i) bots[static_cast<std::size_t>(i)]->YouGotKilled();
        m.frames(1);
        Controll* player = m.manager().PlayerCharacter->getComponent<Controll>();
        // Both values go in before the death, because the match's gold is worked out from them
        // once the player has died.
        player->killCount = 3;
        player->killCountRowMax = 2;
        player->YouGotKilled();
        // This covers the 1.5 s until the results and the further 2.2 s until "b_nothx" appears,
        // 3.7 s together.
        m.run(4.0f);
        ASSERT_TRUE(m.find("b_nothx"));
        ASSERT_EQ(m.manager().goldEarn, 285);
        ASSERT_EQ(m.settings->getInt("Gold"), 1285);
        m.nativeCalls();
    }
    MatchWorld m;
};

TEST_F(Claim, ASuccessfulVideoTriplesTheGoldThenTheMenuLoads) {
    m.manager().ButtonClaim3();
    EXPECT_EQ(m.nativeCalls(), (std::vector<Call>{{"TestADShowVideo", "claim_x3"}}));
    m.frames(5);
    EXPECT_EQ(m.settings->getInt("Gold"), 1285) << "nothing before the answer";
    // The answer takes effect in the frame that follows, not in this call.
    m.world->postNativeAnswer({"callMsg", "claim_x3"});
    m.frames(1);
    EXPECT_EQ(m.settings->getInt("NotReward"), 3);
    // The match has already paid 285, so adding 2 x 285 = 570 makes three times the gold.
    EXPECT_EQ(m.settings->getInt("Gold"), 1285 + 570);
    EXPECT_TRUE(switchedTo(m, "MainMenu", 1));
}

TEST_F(Claim, AFailedVideoGrantsNothingAndTheResultsStay) {
    const int notReward = m.settings->getInt("NotReward");
    m.manager().ButtonClaim3();
    m.world->postNativeAnswer({"callFail", "no fill"});
    m.frames(3);
    EXPECT_EQ(m.settings->getInt("Gold"), 1285);
    EXPECT_EQ(m.settings->getInt("NotReward"), notReward);
    EXPECT_EQ(m.world->activeScene(), "1");
    EXPECT_TRUE(m.find("b_nothx"));
}

TEST_F(Claim, TheClaimsMultipleFollowsTheStoredMatchCount) {
    for (const auto& [notReward, extra] :
         std::vector<std::pair<int, int>>{{0, 570}, {2, 570}, {3, 570}, {4, 1710}, {9, 1710}}) {
        SCOPED_TRACE(notReward);
        // Starting from 0 leaves the grant alone to be read: 2 x 285 = 570 up to a count of 3, and
        // 6 x 285 = 1710 from 4 on. No frame runs between passes, so the arena and its manager
        // stay loaded.
        m.settings->setInt("Gold", 0);
        m.settings->setInt("NotReward", notReward);
        m.manager().ReceiveClaim();
        EXPECT_EQ(m.settings->getInt("Gold"), extra);
    }
}

TEST(Rewards, EachRewardNameHasItsEffectInTheMenu) {
    struct Case {
        std::string reward;
        std::string key;
        int value;
        std::string sceneAfter;
    };
    for (const Case& c : std::vector<Case>{{"200coins", "Gold", 500, "MainMenu"},
                                           {"speed_up", "SpeedStart", 1, "1"},
                                           {"weapon_start", "WeaponStart", 1, "1"},
                                           {"claim_x2", "Gold", 300, "MainMenu"},
                                           {"", "Gold", 300, "MainMenu"}}) {
        SCOPED_TRACE(c.reward);
        MatchWorld m;
        m.settings->setInt("Gold", 300);
        m.settings->setInt("StartGameCount", 1); // the next match is arena "1"
        m.load("MainMenu");
        m.frames(1);
        // The menu keeps a manager on no scene object for this.
        GameManager detached(*m.world);
        // "200coins" turns 300 into 500, while "speed_up" and "weapon_start" store a 1 and go
        // straight on to the next match. "claim_x2" leaves the gold and the scene as they are.
        detached.call_back(c.reward);
        EXPECT_EQ(m.settings->getInt(c.key), c.value);
        // The label is checked before another frame runs, so call_back has to refresh it at once.
        if (c.reward == "200coins") { EXPECT_EQ(m.text("t_gold"), "500"); }
        m.frames(1);
        EXPECT_EQ(m.world->activeScene(), c.sceneAfter);
        if (c.sceneAfter == "MainMenu") { EXPECT_EQ(m.settings->getInt("StartGameCount"), 1); }
    }
}

TEST(Rewards, ASpeedStartIsSpentByTheNextPlayerFighter) {
    MatchWorld m;
    m.settings->setInt("StartGameCount", 1);
    m.load("MainMenu");
    // Being declared after `m`, it is destroyed before the world it refers to. It belongs to no
    // scene, so it also survives the switch to the arena.
    GameManager detached(*m.world);
    detached.call_back("speed_up");
    ASSERT_TRUE(switchedTo(m, "1"));
    // The new fighter gets a frame to use up the stored flag: SpeedStart falls from 1 to 0 and the
    // speed becomes 5 x 1.4 = 7.
    m.frames(1);
    EXPECT_EQ(m.settings->getInt("SpeedStart"), 0);
    EXPECT_FLOAT_EQ(m.manager().PlayerCharacter->getComponent<Controll>()->speed, 5.0f * 1.4f);
}

} // namespace
} // namespace match_test
