#include "FighterScene.h"

#include "engine/components/Camera.h"
#include "fighter/CameraMovement.h"

#include <gtest/gtest.h>

using testing_support::FighterScene;

namespace {

float viewSize(CameraMovement& c) { return c.gameObject().getComponent<engine::Camera>()->orthographicSize; }

TEST(FollowCamera, EasesTowardsTheHeroFromAbove) {
    FighterScene scene;
    CameraMovement* camera = scene.addCamera(9.0f);
    engine::GameObject* hero = scene.world().createObject("hero");
    hero->transform().setPosition(engine::Vec3(10, 1.5f, 0));
    camera->hero = hero;
    scene.run(1); // a tenth of the way at 5 per second and 0.02 s frames
    const engine::Vec3 goal = hero->transform().position() + CameraMovement::kOffset;
    const engine::Vec3 p = camera->transform().position();
    EXPECT_NEAR(p.x, goal.x * 0.1f, 1e-4f);
    EXPECT_NEAR(p.y, goal.y * 0.1f, 1e-4f);
    EXPECT_NEAR(p.z, goal.z * 0.1f, 1e-4f);
    scene.runFor(3.0f);
    EXPECT_LT(glm::distance(camera->transform().position(), goal), 1e-3f);

    // Without a hero the camera stays where it is.
    camera->hero = nullptr;
    hero->transform().setPosition(engine::Vec3(-20, 0, 0));
    scene.runFor(1.0f);
    EXPECT_LT(glm::distance(camera->transform().position(), goal), 1e-3f);
}

TEST(FollowCamera, ViewChangesAtSevenPerSecondAndStopsExactlyOnTheTarget) {
    const struct {
        float from;
        engine::Vec2 request;
        int framesToEnd; ///< frames of 0.02 s until the change is over
    } cases[] = {
        {9.0f, {11, 1}, 15},                       // about 0.29 s
        {11.0f, {9, -1}, 15}, {12.0f, {11, 1}, 1}, // already past the target: ends in its first frame
        {8.0f, {9, -1}, 1},                        // start of play from a smaller view: set at once
        {14.0f, {9, -1}, 36},                      // from a larger one: narrows for about 0.71 s
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.request.x);
        FighterScene scene;
        CameraMovement* camera = scene.addCamera(c.from);
        camera->SetFieldView(c.request);
        scene.run(c.framesToEnd - 1);
        if (c.framesToEnd > 1) {
            EXPECT_TRUE(camera->doview);
            EXPECT_NEAR(viewSize(*camera), c.from + c.request.y * 7.0f * 0.02f * (c.framesToEnd - 1), 1e-3f);
        }
        scene.run(1);
        EXPECT_FALSE(camera->doview);
        EXPECT_EQ(viewSize(*camera), c.request.x);
    }
}

TEST(FollowCamera, NewRequestReplacesARunningOne) {
    FighterScene scene;
    CameraMovement* camera = scene.addCamera(9.0f);
    camera->SetFieldView(engine::Vec2(11, 1));
    scene.run(5);
    camera->SetFieldView(engine::Vec2(9, -1));
    scene.run(10);
    EXPECT_FALSE(camera->doview);
    EXPECT_EQ(viewSize(*camera), 9.0f);
}

TEST(FollowCamera, MainCameraIsTheFirstActiveCamera) {
    FighterScene scene;
    EXPECT_EQ(CameraMovement::onMainCamera(scene.world()), nullptr);
    CameraMovement* camera = scene.addCamera(9.0f);
    EXPECT_EQ(CameraMovement::onMainCamera(scene.world()), camera);
}

} // namespace
