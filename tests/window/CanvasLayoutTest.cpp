#include "platform/gl/CanvasLayout.h"

#include <gtest/gtest.h>

using platform::CanvasLayout;

namespace {

TEST(CanvasLayout, CanvasFillsTheWindowAsFarAsItsAspectAllowsCentredBetweenBars) {
    struct Case {
        int width, height;
        float scale, left, top;
    };
    for (const Case c : {Case{1280, 720, 1.0f, 0.0f, 0.0f},         // the reference size
                         Case{640, 360, 0.5f, 0.0f, 0.0f},          // same aspect, smaller
                         Case{1920, 720, 1.0f, 320.0f, 0.0f},       // wider: bars left and right
                         Case{1280, 1024, 1.0f, 0.0f, 152.0f},      // taller: bars above and below
                         Case{720, 1280, 0.5625f, 0.0f, 437.5f}}) { // a phone held upright
        const CanvasLayout layout(c.width, c.height);
        EXPECT_FLOAT_EQ(layout.scale(), c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(layout.rect().x, c.left) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(layout.rect().y, c.top) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(layout.rect().z, 1280.0f * c.scale);
        EXPECT_FLOAT_EQ(layout.rect().w, 720.0f * c.scale);
    }
}

TEST(CanvasLayout, WindowPixelsMapToCanvasPixelsFromTheCentreWithYUpAndBack) {
    const CanvasLayout layout(1920, 720); // 320 pixels of bar on each side
    struct Case {
        engine::Vec2 window, canvas;
    };
    for (const Case c : {Case{{960, 360}, {0, 0}}, Case{{320, 0}, {-640, 360}}, Case{{1600, 720}, {640, -360}},
                         Case{{0, 360}, {-960, 0}}}) {
        const engine::Vec2 canvas = layout.toCanvas(c.window);
        EXPECT_FLOAT_EQ(canvas.x, c.canvas.x);
        EXPECT_FLOAT_EQ(canvas.y, c.canvas.y);
        const engine::Vec2 back = layout.toWindow(canvas);
        EXPECT_FLOAT_EQ(back.x, c.window.x);
        EXPECT_FLOAT_EQ(back.y, c.window.y);
    }
}

TEST(CanvasLayout, ProjectionPutsTheCanvasCornersOnTheCanvasRectangle) {
    const CanvasLayout layout(1280, 1024);
    // Canvas top left is window (0, 152): in clip space x = -1 and y = 1 - 2 * 152 / 1024.
    const glm::vec4 clip = layout.projection() * glm::vec4(-640.0f, 360.0f, 0.0f, 1.0f);
    EXPECT_NEAR(clip.x, -1.0f, 1e-5f);
    EXPECT_NEAR(clip.y, 1.0f - 2.0f * 152.0f / 1024.0f, 1e-5f);
}

} // namespace
