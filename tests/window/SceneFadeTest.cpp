#include "platform/gl/SceneFade.h"

#include <gtest/gtest.h>

namespace {

using platform::SceneFade;

constexpr float kFrame = 1.0f / 60.0f;

/// Runs the fade on by whole frames of 1/60 s.
void frames(SceneFade& fade, int n) {
    for (int i = 0; i < n; ++i) fade.advance(kFrame);
}

TEST(SceneFade, TheOldPictureDarkensToBlackThenTheNewSceneBrightensFromIt) {
    SceneFade fade;
    EXPECT_FALSE(fade.active());
    EXPECT_EQ(fade.darkness(), 0.0f);
    EXPECT_TRUE(fade.wantsPicture());

    fade.switched();
    EXPECT_TRUE(fade.showsKeptPicture());
    EXPECT_FALSE(fade.wantsPicture()) << "the picture kept for this switch stays";
    float last = fade.darkness();
    int outFrames = 0;
    for (; fade.showsKeptPicture(); ++outFrames) {
        fade.advance(kFrame);
        if (fade.showsKeptPicture()) { EXPECT_GT(fade.darkness(), last); }
        last = fade.darkness();
    }
    EXPECT_NEAR(outFrames * kFrame, SceneFade::kOutSeconds, kFrame);
    EXPECT_GT(fade.darkness(), 0.9f) << "the new scene starts from black";
    int inFrames = 0;
    for (; fade.active(); ++inFrames) {
        fade.advance(kFrame);
        EXPECT_LT(fade.darkness(), last);
        last = fade.darkness();
    }
    EXPECT_NEAR(inFrames * kFrame, SceneFade::kInSeconds, kFrame);
    EXPECT_EQ(fade.darkness(), 0.0f);
    EXPECT_TRUE(fade.wantsPicture());
}

TEST(SceneFade, ASwitchDuringAFadeKeepsTheDarknessWithoutAJump) {
    // During the fade-out the first scene's picture stays and the timeline runs on.
    SceneFade out;
    out.switched();
    frames(out, 4);
    const float before = out.darkness();
    out.switched();
    EXPECT_EQ(out.darkness(), before);
    EXPECT_TRUE(out.showsKeptPicture());

    // During the fade-in it turns back to a fade-out from the darkness reached, over a new picture.
    SceneFade in;
    in.switched();
    frames(in, static_cast<int>(SceneFade::kOutSeconds / kFrame) + 5);
    ASSERT_FALSE(in.showsKeptPicture());
    const float reached = in.darkness();
    ASSERT_GT(reached, 0.0f);
    ASSERT_TRUE(in.wantsPicture());
    in.switched();
    EXPECT_TRUE(in.showsKeptPicture());
    EXPECT_NEAR(in.darkness(), reached, 1e-5f);
    in.advance(kFrame);
    EXPECT_GT(in.darkness(), reached);
}

} // namespace
