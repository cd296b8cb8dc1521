#include "platform/gl/LabelFade.h"

#include <gtest/gtest.h>

using platform::LabelFade;

namespace {

const engine::Vec2 kScreen(1280, 720);
const engine::Vec2 kLabel(120, 30);

TEST(LabelFade, LabelsFadeTowardsTheViewsEdgeOnly) {
    LabelFade fade;
    const struct {
        engine::Vec2 at;
        float low, high;
    } cases[] = {
        {{640, 360}, 1.0f, 1.0f},                             // the player's label in the middle
        {{640 + 150, 360}, 1.0f, 1.0f},                       // close by
        {{640 + 300, 360}, LabelFade::kFar, 0.99f},           // on the way out
        {{640 + 600, 360}, LabelFade::kFar, LabelFade::kFar}, // beyond the shorter side's reach
        {{-200, -200}, LabelFade::kFar, LabelFade::kFar},     // off the screen
    };
    for (const auto& c : cases) {
        const std::vector<LabelFade::Box> one{{c.at, kLabel}};
        const float alpha = fade.fade(one, kScreen).at(0);
        EXPECT_GE(alpha, c.low - 1e-5f) << c.at.x << "," << c.at.y;
        EXPECT_LE(alpha, c.high + 1e-5f) << c.at.x << "," << c.at.y;
    }
}

TEST(LabelFade, OfOverlappingLabelsTheOneNearerTheMiddleStaysWhateverTheOrder) {
    LabelFade fade;
    const std::vector<LabelFade::Box> crowd{
        {{700, 380}, kLabel}, // overlaps the middle one, farther out
        {{640, 360}, kLabel}, // the middle
        {{640, 250}, kLabel}, // clear of both
        {{720, 395}, kLabel}, // overlaps only the first, which gives way itself
    };
    const std::vector<float> alpha = fade.fade(crowd, kScreen);
    ASSERT_EQ(alpha.size(), crowd.size());
    EXPECT_FLOAT_EQ(alpha[1], 1.0f);
    EXPECT_FLOAT_EQ(alpha[2], 1.0f);
    EXPECT_FLOAT_EQ(alpha[0], LabelFade::kCovered);
    EXPECT_FLOAT_EQ(alpha[3], LabelFade::kCovered);

    // Side by side with a gap, nothing gives way; an empty crowd has nothing to fade.
    const std::vector<LabelFade::Box> apart{{{640, 360}, kLabel}, {{640 + 121, 360}, kLabel}};
    EXPECT_EQ(fade.fade(apart, kScreen), (std::vector<float>{1.0f, 1.0f}));
    EXPECT_TRUE(fade.fade({}, kScreen).empty());
}

} // namespace
