// The scenery around an arena: pieces strewn over the band around the floor, never on it, the same each
// time, and without touching the match's random numbers.
#include "presentation/Scenery.h"
#include "engine/components/EngineTypes.h"
#include "engine/core/World.h"
#include "presentation/PresentationTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class SceneryTest : public testing::Test {
protected:
    void SetUp() override {
        engine::registerEngineTypes();
        registerPresentationTypes();
        world.log().setEcho(false);
    }

    /// A world with a floor 30 by 20 units at (4, 0, -2), and the scenery around it; the pieces' ground
    /// places after the first frame.
    std::vector<engine::Vec2> strew(engine::World& w, int seed) {
        engine::GameObject* floor = w.createObject("Floor");
        floor->transform().setPosition({4.0f, -0.1f, -2.0f});
        floor->transform().setLocalScale({30.0f, 0.2f, 20.0f});
        engine::GameObject* tree = w.createPrototype("Tree");
        tree->transform().setLocalScale(engine::Vec3(2.0f));
        engine::GameObject* holder = w.createObject("Scenery");
        holder->setActive(false);
        auto* scenery = holder->addComponent<Scenery>();
        scenery->pieces = {tree};
        scenery->around = "Floor";
        scenery->margin = 1.5f;
        scenery->reach = 10.0f;
        scenery->count = 40;
        scenery->seed = seed;
        holder->setActive(true);
        w.frame(0.02f);
        std::vector<engine::Vec2> at;
        for (const engine::GameObject* piece : holder->transform().children()) {
            const engine::Vec3 p = piece->transform().position();
            EXPECT_EQ(piece->name(), "Tree");
            const float s = piece->transform().localScale().x;
            EXPECT_TRUE(s >= 1.5f && s <= 2.7f) << "a piece keeps its template's scale, give or take: " << s;
            at.emplace_back(p.x, p.z);
        }
        return at;
    }

    engine::World world;
};

TEST_F(SceneryTest, PiecesStandOnTheBandAroundTheFloorApartAndNeverOnIt) {
    const std::vector<engine::Vec2> at = strew(world, 7);
    EXPECT_GE(at.size(), 30u) << "the band has room for nearly all of them";
    for (const engine::Vec2& p : at) {
        const engine::Vec2 d = glm::abs(p - engine::Vec2(4.0f, -2.0f));
        EXPECT_TRUE(d.x >= 16.5f || d.y >= 11.5f) << "on the floor or its margin: " << p.x << ", " << p.y;
        EXPECT_TRUE(d.x <= 26.5f && d.y <= 21.5f) << "beyond the reach: " << p.x << ", " << p.y;
        for (const engine::Vec2& q : at)
            if (&p != &q) { EXPECT_GE(glm::distance(p, q), Scenery::kSpacing); }
    }
}

TEST_F(SceneryTest, TheSameSeedStrewsTheSameAndTheMatchsRandomNumbersAreUntouched) {
    engine::World other;
    other.log().setEcho(false);
    const std::vector<engine::Vec2> first = strew(world, 7), again = strew(other, 7);
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], again[i]);
    engine::World another;
    another.log().setEcho(false);
    EXPECT_NE(strew(another, 8), first) << "another seed, other places";
    // Both worlds were seeded alike and drew nothing but the scenery: their next numbers agree with a fresh one's.
    engine::World fresh;
    EXPECT_EQ(world.random().range(0, 1000000), fresh.random().range(0, 1000000));
}

} // namespace
