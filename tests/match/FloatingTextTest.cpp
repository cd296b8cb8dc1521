// The pick-up message panel: opened from flat to 0.2 in a quarter second, held until 3 s, folded away.
#include "engine/components/EngineTypes.h"
#include "engine/core/World.h"
#include "match/MatchTypes.h"
#include "match/textInfo.h"

#include <gtest/gtest.h>

namespace {

// A frame length exact in binary: 32 frames a second.
constexpr float kFrame = 1.0f / 32.0f;

class FloatingTextTest : public testing::Test {
protected:
    void SetUp() override {
        engine::registerEngineTypes();
        registerMatchTypes();
        world.log().setEcho(false);
        // Designed with vertical scale 1; x and z must survive the folding.
        panel = world.createObject("itemPanel");
        panel->transform().setLocalScale({1.5f, 1.0f, 2.0f});
        world.createObject("t_itemUp", panel);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }
    float height() const { return panel->transform().localScale().y; }
    std::size_t running() const { return panel->getComponents<textInfo>().size(); }

    engine::World world;
    engine::GameObject* panel = nullptr;
};

TEST_F(FloatingTextTest, PanelOpensToTwoTenthsHoldsUntilThreeSecondsAndFoldsAway) {
    panel->addComponent<textInfo>();
    frames(1);
    EXPECT_NEAR(height(), 0.8f * kFrame, 1e-5f); // from flat, whatever the designed height
    frames(7);                                   // 0.25 s
    EXPECT_NEAR(height(), 0.2f, 1e-5f);
    frames(88); // 3 s
    EXPECT_FLOAT_EQ(height(), 0.2f);
    EXPECT_EQ(running(), 1u);
    frames(4); // 3.125 s: folding
    EXPECT_NEAR(height(), 0.1f, 1e-5f);
    frames(5); // 3.28 s: folded and gone
    EXPECT_EQ(height(), 0.0f);
    EXPECT_EQ(running(), 0u);
    EXPECT_EQ(panel->transform().localScale(), engine::Vec3(1.5f, 0.0f, 2.0f));
    frames(10);
    EXPECT_EQ(height(), 0.0f);
}

TEST_F(FloatingTextTest, PausedTimeHoldsThePanelWhereItIs) {
    panel->addComponent<textInfo>();
    frames(4);
    const float half = height();
    world.time().setTimeScale(0.0f);
    frames(320);
    EXPECT_EQ(height(), half);
    EXPECT_EQ(panel->getComponent<textInfo>()->timer, 4 * kFrame);
    world.time().setTimeScale(1.0f);
    frames(4);
    EXPECT_NEAR(height(), 0.2f, 1e-5f);
}

TEST_F(FloatingTextTest, ASecondPickUpRestartsTheMessage) {
    panel->addComponent<textInfo>();
    frames(64); // 2 s, open
    panel->addComponent<textInfo>();
    frames(1);
    EXPECT_EQ(running(), 1u);
    EXPECT_NEAR(height(), 0.8f * kFrame, 1e-5f); // folded flat and opening again
    frames(63 + 32);                             // 5 s in all, 3 s after the second pick-up
    EXPECT_NEAR(height(), 0.2f, 1e-5f);
    frames(9);
    EXPECT_EQ(height(), 0.0f);
    EXPECT_EQ(running(), 0u);
}

} // namespace
