// The tutorial arena: no respawn points, play from the first frame, and the steps from the first touch
// to the return to the menu.
#include "MatchWorld.h"

#include "match/BoxAir.h"

#include <algorithm>
#include <cmath>

namespace match_test {
namespace {

engine::Vec3 localPosition(MatchWorld& m, const std::string& name) {
    engine::GameObject* o = m.findAny(name);
    return o ? o->transform().localPosition() : engine::Vec3(-1);
}

TEST(Tutorial, StepsFromTheFirstTouchToTheMenu) {
    MatchWorld m;
    m.settings->setInt("Gold", 300);
    m.settings->setInt("Level", 3);
    m.load("tutorial");
    GameManager& gm = m.manager();
    EXPECT_TRUE(gm.tutorial);
    EXPECT_EQ(gm.countPlayers, 2);
    EXPECT_EQ(gm.totalPlayers, 2);
    ASSERT_TRUE(gm.PlayerCharacter);
    EXPECT_EQ(gm.PlayerCharacter->name(), "Hero"); // the first fighter of the scene
    m.soundsPlayed();

    // Play starts on the first frame, without the countdown's sound.
    m.frames(1);
    EXPECT_TRUE(gm.gameStarted);
    const auto sounds = m.soundsPlayed();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "s_timer"), 0);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "s_startPlaying"), 1);
    EXPECT_TRUE(gm.PlayerCharacter->getComponent<Controll>()->enabled());
    for (const char* hidden : {"Box_air", "Enemy", "arrowWeapon"}) EXPECT_FALSE(m.find(hidden)) << hidden;
    EXPECT_TRUE(m.find("tutorialMove")) << "the hint waits for the touch";

    m.run(1.0f);
    EXPECT_EQ(gm.tutorStage, 0);
    m.tap();
    EXPECT_EQ(gm.tutorStage, 1);
    EXPECT_FALSE(m.find("tutorialMove"));
    ASSERT_TRUE(m.find("Box_air"));

    m.run(1.46f);
    EXPECT_EQ(gm.tutorStage, 1);
    m.frames(2);
    EXPECT_EQ(gm.tutorStage, -1);
    EXPECT_TRUE(m.find("arrowWeapon"));
    EXPECT_EQ(localPosition(m, "tutor1"), engine::Vec3(0, 240, 0));

    // The pre-placed box falls from where it stands and lands at the origin with its knife.
    ASSERT_TRUE(m.runUntil([&] { return m.find("Knife") != nullptr; }, 2.0f));
    EXPECT_EQ(m.find("Knife")->transform().position(), engine::Vec3(0));

    // The fighter's pick-up of the knife sets step 2; the manager releases the opponent the same frame.
    gm.tutorStage = 2;
    m.frames(1);
    EXPECT_EQ(gm.tutorStage, 3);
    ASSERT_TRUE(m.find("Enemy"));
    EXPECT_FALSE(m.find("arrowWeapon"));
    EXPECT_FALSE(m.findAny("tutor1"));
    EXPECT_EQ(localPosition(m, "tutor2"), engine::Vec3(0, 240, 0));

    // Its own set-up takes the manager's speed (30 here, as in the game) and disables it; once done it is
    // released at speed 5.
    Controll* opponent = m.find("Enemy")->getComponent<Controll>();
    m.frames(2);
    EXPECT_TRUE(opponent->enabled());
    EXPECT_TRUE(opponent->startPlay);
    EXPECT_EQ(opponent->speed, 5.0f);

    opponent->YouGotKilled();
    EXPECT_EQ(gm.tutorStage, 5);
    m.frames(1);
    EXPECT_FALSE(m.findAny("tutor2"));
    EXPECT_EQ(localPosition(m, "tutor3"), engine::Vec3(0, 85, 0));

    // 2.5 s of farewell, then the menu; the tutorial shows no results and grants nothing.
    m.run(2.44f);
    EXPECT_EQ(m.world->activeScene(), "tutorial");
    EXPECT_TRUE(gm.gameFinished);
    EXPECT_FLOAT_EQ(m.find("GameFinished")->transform().position().y, 9999.0f);
    m.frames(3);
    EXPECT_EQ(m.world->activeScene(), "MainMenu");
    EXPECT_EQ(m.settings->getInt("Gold"), 300);
    EXPECT_EQ(m.settings->getInt("Level"), 3);
}

/// The tutorial on Bullet physics, played up to the opponent's release by the player's taking the knife.
class TutorialReleased : public testing::Test {
protected:
    void SetUp() override {
        m.load("tutorial");
        m.frames(1);
        m.tap();
        m.run(1.6f);
        ASSERT_EQ(m.manager().tutorStage, -1);
        ASSERT_TRUE(m.runUntil([&] { return m.find("Knife") != nullptr; }, 2.0f));
        takeKnife(*m.manager().PlayerCharacter);
        ASSERT_EQ(m.manager().tutorStage, 3) << "the player's knife released the opponent";
        m.frames(2);
        ASSERT_TRUE(m.find("Enemy"));
    }
    /// Drops a knife where the fighter stands and lets it touch it.
    engine::GameObject* takeKnife(engine::GameObject& fighter) {
        engine::GameObject* knife =
            m.world->spawn(*m.manager().Items[0], fighter.transform().position(), engine::Quat(1, 0, 0, 0));
        knife->setName("Knife");
        const engine::Ref<engine::GameObject> held(knife);
        m.frames(3);
        return held.get();
    }
    MatchWorld m{1, true};
};

TEST_F(TutorialReleased, TheOpponentWalksAtOneUnitASecond) {
    engine::GameObject* opponent = m.find("Enemy");
    const engine::Vec3 from = opponent->transform().position();
    m.run(2.0f);
    const engine::Vec3 to = opponent->transform().position();
    const float walked = std::hypot(to.x - from.x, to.z - from.z);
    EXPECT_GT(walked, 1.0f) << "a target that moves";
    EXPECT_LT(walked, 2.5f) << "at its own speed, not the manager's";
}

TEST_F(TutorialReleased, AKnifeAfterTheKillLeavesTheFarewellToEnd) {
    GameManager& gm = m.manager();
    m.find("Enemy")->getComponent<Controll>()->YouGotKilled();
    ASSERT_EQ(gm.tutorStage, 5);
    takeKnife(*gm.PlayerCharacter);
    EXPECT_EQ(gm.tutorStage, 5) << "only the step that waits for the knife moves on with one";
    EXPECT_TRUE(m.runUntil([&] { return m.world->activeScene() == "MainMenu"; }, 3.0f));
}

TEST_F(TutorialReleased, TheOpponentTakesNothingItTouches) {
    engine::GameObject* opponent = m.find("Enemy");
    EXPECT_TRUE(takeKnife(*opponent)) << "the knife is still there";
    EXPECT_EQ(opponent->tag(), "Player") << "unarmed";
    EXPECT_EQ(m.manager().tutorStage, 3);
}

} // namespace
} // namespace match_test
