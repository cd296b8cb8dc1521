/*
 * Checks how a window's size becomes a scale and a canvas size, and how points go between window
 * pixels and canvas units. The canvas is the window divided by the scale, so it grows beyond the
 * reference box on one side when the shapes differ.
 */
#include "platform/gl/CanvasLayout.h"

#include <gtest/gtest.h>

using platform::CanvasLayout;

namespace {

TEST(CanvasLayout, TheReferenceBoxFitsAndTheCanvasReachesTheWindowsEdges) {
    struct Case {
        int width, height;
        float scale, canvasWidth, canvasHeight;
    };
    // The scale is the smaller of the two ratios to the box, which is 1280 x 720 or, upright, 720
    // x 1280. For 1024 x 768 these are 0.8 and 1.07, so 0.8 holds and the height becomes 768 / 0.8
    // = 960.
    for (const Case c : {Case{1280, 720, 1.0f, 1280.0f, 720.0f},     // the reference size
                         Case{1920, 1080, 1.5f, 1280.0f, 720.0f},    // same shape, larger
                         Case{1920, 720, 1.0f, 1920.0f, 720.0f},     // wider: by the shorter side
                         Case{1024, 768, 0.8f, 1280.0f, 960.0f},     // 4:3: the box's width fits
                         Case{720, 1280, 1.0f, 720.0f, 1280.0f},     // a phone held upright
                         Case{1080, 2340, 1.5f, 720.0f, 1560.0f}}) { // a tall phone: by the shorter side
        const CanvasLayout layout(c.width, c.height);
        EXPECT_FLOAT_EQ(layout.scale(), c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(layout.size().x, c.canvasWidth) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(layout.size().y, c.canvasHeight) << c.width << "x" << c.height;
        EXPECT_EQ(layout.portrait(), c.height > c.width);
    }
}

TEST(CanvasLayout, WindowPixelsMapToCanvasPixelsFromTheCentreWithYUpAndBack) {
    const CanvasLayout layout(1920, 720); // 1920 x 720 canvas units
    struct Case {
        engine::Vec2 window, canvas;
    };
    // At scale 1 only the origin moves and y flips: (320, 0) gives 320 - 960 = -640 and 360 - 0 =
    // 360.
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

TEST(CanvasLayout, ProjectionPutsTheCanvasCornersOnTheWindowsCorners) {
    const CanvasLayout layout(1280, 1024); // the canvas is 1280 x 1024 units
    // The canvas's top left corner, half of each side from the centre.
    const glm::vec4 clip = layout.projection() * glm::vec4(-640.0f, 512.0f, 0.0f, 1.0f);
    EXPECT_NEAR(clip.x, -1.0f, 1e-5f);
    EXPECT_NEAR(clip.y, 1.0f, 1e-5f);
}

} // namespace
