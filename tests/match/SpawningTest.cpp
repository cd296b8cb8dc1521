// Bots entering the arena one by one during the waiting phase, each on a respawn point of its own.
#include "MatchWorld.h"

#include <set>
#include <utility>

namespace match_test {
namespace {

std::set<std::pair<float, float>> groundPositions(const std::vector<Controll*>& fighters) {
    std::set<std::pair<float, float>> out;
    for (const Controll* f : fighters) {
        const engine::Vec3 p = f->gameObject().transform().position();
        out.insert({p.x, p.z});
    }
    return out;
}

TEST(Spawning, BotsEnterUntilThePointsRunOut) {
    MatchWorld m;
    m.load("1");
    GameManager& gm = m.manager();
    m.soundsPlayed();
    m.frames(1);
    // The first bot enters on the first frame.
    EXPECT_EQ(m.text("t_countPlayers"), "2/20");
    EXPECT_EQ(m.soundsPlayed(), std::vector<std::string>{"s_createPlayer"});

    int entered = 1;
    ASSERT_TRUE(m.runUntil(
        [&] {
            for (const auto& s : m.soundsPlayed()) entered += s == "s_createPlayer";
            return m.tagged("Respawn").empty();
        },
        6.0f));
    EXPECT_EQ(entered, 19);
    EXPECT_EQ(gm.countPlayers, 20);
    EXPECT_EQ(gm.totalPlayers, 20);
    EXPECT_EQ(m.text("t_countPlayers"), "20/20");

    const std::vector<Controll*> fighters = m.fighters();
    ASSERT_EQ(fighters.size(), 20u);
    EXPECT_EQ(groundPositions(fighters).size(), 20u); // one fighter per point
    int bots = 0;
    for (const Controll* f : fighters) {
        bots += f->Bot;
        EXPECT_FALSE(f->enabled()) << "fighters wait until play starts";
        EXPECT_FLOAT_EQ(f->gameObject().transform().position().y, -0.2f);
    }
    EXPECT_EQ(bots, 19);

    // No point is left for later frames.
    m.frames(20);
    EXPECT_EQ(m.fighters().size(), 20u);
    EXPECT_EQ(gm.countPlayers, 20);
}

TEST(Spawning, NoBotTakesThePointThePlayerTook) {
    // The player's point waits for its destruction, still tagged, when the first bot enters on the first
    // frame. With seeds 4 and 30 on twenty points, and with each of these seeds on two points, that bot
    // would draw the player's point if a point waiting for its destruction counted as free.
    struct Case {
        std::string scene;
        std::uint64_t seed;
        int points;
    };
    std::vector<Case> cases{{"1", 4, 20}, {"1", 30, 20}};
    for (std::uint64_t seed = 1; seed <= 8; ++seed) cases.push_back({"3", seed, 2});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene + " seed " + std::to_string(c.seed));
        MatchWorld m(c.seed);
        m.load(c.scene);
        m.frames(1);
        EXPECT_EQ(m.manager().countPlayersMax, c.points);
        EXPECT_EQ(groundPositions(m.fighters()).size(), 2u);
        m.run(7.0f);
        EXPECT_EQ(m.fighters().size(), static_cast<std::size_t>(c.points));
        EXPECT_EQ(groundPositions(m.fighters()).size(), static_cast<std::size_t>(c.points));
        EXPECT_EQ(m.manager().countPlayers, c.points);
    }
}

TEST(Spawning, AnArenaWithoutPointsLetsNoBotIn) {
    MatchWorld m;
    m.load("tutorial");
    m.soundsPlayed();
    m.run(1.0f);
    for (const auto& s : m.soundsPlayed()) EXPECT_NE(s, "s_createPlayer");
    EXPECT_EQ(m.manager().countPlayers, 2);
    EXPECT_EQ(m.text("t_countPlayers"), "");
}

} // namespace
} // namespace match_test
