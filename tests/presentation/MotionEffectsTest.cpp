// The motion effects: breathing and popping scales, the spin and the sliding text, all on game time.
#include "engine/components/EngineTypes.h"
#include "engine/components/Image.h"
#include "engine/components/TextLabel.h"
#include "engine/core/World.h"
#include "presentation/ButtonClickEffect.h"
#include "presentation/ButtonLeftRightAnimation.h"
#include "presentation/ButtonZfix.h"
#include "presentation/DragHint.h"
#include "presentation/PresentationTypes.h"
#include "presentation/Rotate.h"
#include "presentation/ScaleZfromZeroUI.h"
#include "presentation/TranslateDown.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// A frame length exact in binary, so sums of frame times hit the thresholds exactly.
constexpr float kFrame = 0.125f;

class MotionEffectsTest : public testing::Test {
protected:
    void SetUp() override {
        engine::registerEngineTypes();
        registerPresentationTypes();
        world.log().setEcho(false);
    }

    // The scale is set before a component is added, so an effect finds it as its start value. The
    // world keeps the object; the tests do not delete the pointer.
    engine::GameObject* object(const engine::Vec3& scale) {
        engine::GameObject* o = world.createObject("b_button");
        o->transform().setLocalScale(scale);
        return o;
    }

    // Runs frames and records the local scale after each one.
    std::vector<engine::Vec3> run(engine::GameObject* o, int frames, float dt = kFrame) {
        // Reads through `o` after each frame, so the object has to survive the whole run; a
        // component that removes itself on the way does no harm.
        std::vector<engine::Vec3> scales;
        for (int i = 0; i < frames; ++i) {
            world.frame(dt);
            scales.push_back(o->transform().localScale());
        }
        return scales;
    }

    engine::World world;
};

// A scene value of 0 stands for a default, here 1.2 for the upper bound and 0.3 for the speed. The
// bound is a factor on the start scale, not a scale itself.
TEST_F(MotionEffectsTest, ButtonZfixBreathesBetweenItsBaseAndUpperBoundWithDefaultsForZero) {
    struct Case {
        float scale, speed;          // scene values
        float upper, unitsPerSecond; // what they stand for
    };
    const std::vector<Case> cases = {{0.0f, 0.0f, 1.2f, 0.3f}, {1.5f, 1.0f, 1.5f, 1.0f}, {0.0f, 2.0f, 1.2f, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " speed " << c.speed);
        const float base = 2.0f;
        engine::GameObject* o = object({base, 3.0f, 5.0f});
        auto* zfix = o->addComponent<ButtonZfix>();
        zfix->scale = c.scale;
        zfix->speed = c.speed;
        const float dt = 0.02f;
        // 400 frames of 0.02 s are 8 s. The slowest case climbs from 2.0 to 2.4 at 0.3 per second
        // and needs about 2.7 s for a cycle, time enough for two turns at the top.
        const std::vector<engine::Vec3> scales = run(o, 400, dt);
        EXPECT_FLOAT_EQ(zfix->scale, c.upper);
        EXPECT_FLOAT_EQ(zfix->speed, c.unitsPerSecond);

        // The first frame dips below the base; every frame moves by one step; z is held at 1.
        const float d = dt * c.unitsPerSecond;
        EXPECT_NEAR(scales.front().x, base - d, 1e-5f);
        float low = scales.front().x, high = low;
        int turnsAtTop = 0;
        for (std::size_t i = 0; i < scales.size(); ++i) {
            EXPECT_EQ(scales[i].x, scales[i].y);
            EXPECT_EQ(scales[i].z, 1.0f);
            if (i > 0) { EXPECT_NEAR(std::abs(scales[i].x - scales[i - 1].x), d, 1e-4f); }
            // A top is a frame higher than both the one before and the one after, hence the start
            // at i = 2.
            if (i > 1 && scales[i].x < scales[i - 1].x && scales[i - 1].x > scales[i - 2].x) ++turnsAtTop;
            low = std::min(low, scales[i].x);
            high = std::max(high, scales[i].x);
        }
        EXPECT_GE(turnsAtTop, 2);
        // The turn comes after the bound is crossed, so the peak lies above base times upper, but
        // by no more than one step: between 2.4 and 2.406 for the defaults.
        EXPECT_GT(high, base * c.upper);
        EXPECT_LE(high, base * c.upper + d + 1e-4f);
        EXPECT_GE(low, base - d - 1e-4f);
        // The cases share one world; switched off, this object takes no part in the next case's
        // frames.
        o->setActive(false);
    }
}

TEST_F(MotionEffectsTest, ButtonClickEffectPopsOnceAndEndsAtTheStartXScaleOnEveryAxis) {
    engine::GameObject* o = object({2.0f, 1.0f, 3.0f});
    o->addComponent<ButtonClickEffect>();
    const std::vector<engine::Vec3> scales = run(o, 60, 0.02f);

    // Starts from 80 % on each axis; the first frame already grows all three axes to one value.
    EXPECT_NEAR(scales.front().x, 1.6f + 0.03f, 1e-5f);
    // The object started with y = 1 and z = 3, but from the first frame the axes follow x, so
    // unequal proportions are not restored at the end.
    EXPECT_EQ(scales.front().x, scales.front().z);
    float peak = 0.0f;
    for (const engine::Vec3& s : scales) peak = std::max(peak, s.x);
    // The peak is 110 % of the start x, 2.2 for 2.0, and is met without overshoot, unlike the
    // breathing of ButtonZfix.
    EXPECT_FLOAT_EQ(peak, 2.2f);
    EXPECT_EQ(o->transform().localScale(), engine::Vec3(2.0f));
    EXPECT_EQ(o->getComponent<ButtonClickEffect>(), nullptr);
}

TEST_F(MotionEffectsTest, ScaleZfromZeroUIPopsUpThenBreathesSlowlyAndEmptiesItsLabelAfterItsTime) {
    engine::GameObject* o = object({1.0f, 1.0f, 1.0f});
    auto* label = o->addComponent<engine::TextLabel>();
    label->text = "2";
    auto* effect = o->addComponent<ScaleZfromZeroUI>();
    const float dt = 0.02f;

    // The first frame: one shrink step from 0.01 at the fast speed, then growth.
    world.frame(dt);
    // 0.01 - 5 * 0.02 = -0.09, so the scale is below zero in this frame.
    EXPECT_NEAR(o->transform().localScale().x, 0.01f - 5.0f * dt, 1e-5f);
    EXPECT_EQ(o->transform().localScale().z, 1.0f);
    EXPECT_FLOAT_EQ(effect->scale, 1.05f);
    EXPECT_FLOAT_EQ(effect->startSpeed, 5.0f);
    EXPECT_FLOAT_EQ(effect->zoomSpeed, 0.1f);

    // Growth at 5 per second past 0.21, then the slow pulse between 0.2 and 0.21.
    std::vector<engine::Vec3> scales = run(o, 99, dt); // up to 2 s
    float popPeak = 0.0f;
    for (std::size_t i = 0; i < 20; ++i) popPeak = std::max(popPeak, scales[i].x);
    EXPECT_GT(popPeak, 0.21f);
    // The pop climbs 0.1 a frame and may reach 0.31; coming back to 0.21 at 0.002 a frame takes 50
    // frames, so by index 60 the scale is inside the slow band. Its turns overshoot by up to one
    // slow step.
    for (std::size_t i = 60; i < scales.size(); ++i) {
        EXPECT_GE(scales[i].x, 0.2f - 0.1f * dt - 1e-4f);
        EXPECT_LE(scales[i].x, 0.21f + 0.1f * dt + 1e-4f);
        EXPECT_NEAR(std::abs(scales[i].x - scales[i - 1].x), 0.1f * dt, 1e-5f);
    }

    // A second kill only rewrites the text; the effect goes on and empties it when its time is up.
    label->text = "3";
    // 1 + 99 + 120 frames of 0.02 s make 4.4 s, just under the limit of 4.5 s; the six frames
    // below bring it to 4.52 s.
    run(o, 120, dt); // up to 4.4 s
    EXPECT_EQ(label->text, "3");
    ASSERT_NE(o->getComponent<ScaleZfromZeroUI>(), nullptr);
    run(o, 6, dt); // past 4.5 s
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(o->getComponent<ScaleZfromZeroUI>(), nullptr);
    const engine::Vec3 last = o->transform().localScale();
    run(o, 5, dt);
    EXPECT_EQ(o->transform().localScale(), last);
}

TEST_F(MotionEffectsTest, ScaleZfromZeroUICountsFromTheSceneValueOfItsTimer) {
    engine::GameObject* o = object({1.0f, 1.0f, 1.0f});
    // The object is inactive while the timer is set, so that its first active frame already counts
    // from 4.0.
    o->setActive(false);
    auto* label = o->addComponent<engine::TextLabel>();
    label->text = "5";
    o->addComponent<ScaleZfromZeroUI>()->timerEnd = 4.0f;
    o->setActive(true);
    // Four frames bring the timer to exactly 4.5, which is not yet over the limit; the fifth makes
    // it 4.625 and the text goes. This edge can be tested because the frame length is exact in
    // binary.
    run(o, 4); // 0.5 s
    EXPECT_EQ(label->text, "5");
    run(o, 1);
    EXPECT_EQ(label->text, "");
}

TEST_F(MotionEffectsTest, RotateSpinsAboutTheObjectsOwnAxes) {
    engine::GameObject* o = world.createObject("crate");
    const engine::Quat tilted = engine::quatFromEuler({90.0f, 0.0f, 0.0f});
    o->transform().setLocalRotation(tilted);
    o->addComponent<Rotate>()->RotVector3 = {0.0f, 0.0f, 45.0f};
    run(o, 16); // 2 s
    // 2 s at 45 degrees per second is 90 degrees. Multiplying the turn on the right applies it
    // about the object's own axes; on the left it would turn about the world's.
    const engine::Quat expected = tilted * glm::angleAxis(glm::radians(90.0f), engine::Vec3(0, 0, 1));
    // A quaternion and its negative are the same rotation, hence the absolute value; a result of 1
    // means equal rotations.
    EXPECT_NEAR(std::abs(glm::dot(o->transform().localRotation(), expected)), 1.0f, 1e-5f);
}

TEST_F(MotionEffectsTest, RotateTurnsAsTransformRotateDoesWhateverTheFrameTimeAndRate) {
    engine::GameObject* spun = world.createObject("item");
    engine::GameObject* reference = world.createObject("reference");
    const engine::Quat start = engine::quatFromEuler({10.0f, 20.0f, 0.0f});
    spun->transform().setLocalRotation(start);
    reference->transform().setLocalRotation(start);
    auto* rotate = spun->addComponent<Rotate>();
    // Steady frames, a changed frame time, a changed rate and back: each frame's turn is that frame's.
    struct Step {
        float dt;
        engine::Vec3 rate;
    };
    const std::vector<Step> steps = {{kFrame, {0, 120, 0}},       {kFrame, {0, 120, 0}}, {1.0f / 60.0f, {0, 120, 0}},
                                     {1.0f / 60.0f, {0, 120, 0}}, {kFrame, {0, 120, 0}}, {kFrame, {30, 0, 45}},
                                     {kFrame, {0, 0, 0}},         {kFrame, {0, 120, 0}}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        rotate->RotVector3 = steps[i].rate;
        world.frame(steps[i].dt);
        // deltaTime() is read after the frame and so is the time that the spin has just used; the
        // reference makes the same turn by the plain transform call.
        reference->transform().rotate(steps[i].rate * world.time().deltaTime(), engine::Space::Self);
        const engine::Quat got = spun->transform().localRotation();
        const engine::Quat want = reference->transform().localRotation();
        // Exact equality: the spin must give the same floating-point result as the plain call,
        // also in a frame whose time or rate has just changed.
        for (int c = 0; c < 4; ++c) EXPECT_EQ(got[c], want[c]) << "frame " << i << ", component " << c;
    }
}

TEST_F(MotionEffectsTest, TranslateDownStandsTwoSecondsSlidesDownItsOwnAxisAndSwitchesOffAfterFive) {
    engine::GameObject* o = world.createObject("t_text");
    // Turned a quarter about z, the object's own down axis is the world's +x.
    o->transform().setLocalRotation(engine::quatFromEuler({0.0f, 0.0f, 90.0f}));
    auto* slide = o->addComponent<TranslateDown>();

    // Inactive time does not count.
    o->setActive(false);
    run(o, 10);
    EXPECT_EQ(slide->timer, 0.0f);
    o->setActive(true);

    // At exactly 2 s nothing has moved yet; the next 24 frames slide for 3 s at 0.7 per second,
    // 2.1 units. At exactly 5 s the object is still on, so both limits have to be passed, not just
    // met.
    run(o, 16); // 2 s
    EXPECT_EQ(o->transform().position(), engine::Vec3(0.0f));
    run(o, 24); // 5 s
    EXPECT_TRUE(o->activeSelf());
    EXPECT_NEAR(o->transform().position().x, 2.1f, 1e-4f);
    EXPECT_NEAR(o->transform().position().y, 0.0f, 1e-4f);
    run(o, 1); // past 5 s: the frame's slide, then off
    EXPECT_FALSE(o->activeSelf());
    EXPECT_NEAR(o->transform().position().x, 2.1f + 0.7f * kFrame, 1e-4f);

    // The time is never reset: switched on again, it goes off on the next frame.
    o->setActive(true);
    run(o, 1);
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(MotionEffectsTest, DragHintPressesSlidesByItsReachLetsGoAndStartsAgain) {
    engine::GameObject* o = world.createObject("hand");
    o->transform().setLocalPosition({-90.0f, -130.0f, 0.0f});
    o->addComponent<engine::Image>()->color = engine::Color(1.0f, 0.8f, 0.3f, 0.5f);
    DragHint* hint = o->addComponent<DragHint>();
    hint->reach = {200.0f, 40.0f, 0.0f};
    hint->period = 4.0f; // 32 frames
    struct Sample {
        engine::Vec3 position;
        float alpha;
    };
    // Sample i is taken after i + 1 frames: index 1 is 0.25 s, 23 is 3 s and 29 is 3.75 s into the
    // period of 4 s. The 64 samples cover two periods.
    std::vector<Sample> samples;
    for (int i = 0; i < 64; ++i) {
        world.frame(kFrame);
        samples.push_back({o->transform().localPosition(), o->getComponent<engine::Image>()->color.a});
    }
    const engine::Vec3 origin(-90.0f, -130.0f, 0.0f), end = origin + hint->reach;
    // Pressing (the first 0.6 s): on the spot, showing up; sliding; letting go at the far end; a pause unseen.
    EXPECT_EQ(samples[1].position, origin);
    EXPECT_GT(samples[3].alpha, samples[1].alpha);
    EXPECT_LT(samples[5].alpha, 0.5f + 1e-6f) << "never more than the image's own opacity";
    EXPECT_GT(samples[12].position.x, origin.x);
    EXPECT_LT(samples[12].position.x, end.x);
    EXPECT_NEAR(glm::length(samples[23].position - end), 0.0f, 1e-3f);
    EXPECT_LT(samples[25].alpha, samples[23].alpha);
    EXPECT_EQ(samples[29].alpha, 0.0f);
    // And the same again.
    for (int i = 0; i < 32; ++i) {
        EXPECT_NEAR(glm::length(samples[i].position - samples[i + 32].position), 0.0f, 1e-3f) << i;
        EXPECT_NEAR(samples[i].alpha, samples[i + 32].alpha, 1e-5f) << i;
    }
}

TEST_F(MotionEffectsTest, NoEffectAdvancesWhileTheTimeScaleIsZero) {
    struct Case {
        const char* name;
        std::function<void(engine::GameObject*)> add;
    };
    // Some rows start where passing time would show at once: TranslateDown has its 2 s wait behind
    // it, Rotate has a rate, and ScaleZfromZeroUI has a text to empty.
    const std::vector<Case> cases = {
        {"ButtonZfix", [](engine::GameObject* o) { o->addComponent<ButtonZfix>(); }},
        {"ButtonClickEffect", [](engine::GameObject* o) { o->addComponent<ButtonClickEffect>(); }},
        {"ScaleZfromZeroUI",
         [](engine::GameObject* o) {
             o->addComponent<engine::TextLabel>()->text = "2";
             o->addComponent<ScaleZfromZeroUI>();
         }},
        {"Rotate",
         [](engine::GameObject* o) {
             o->addComponent<Rotate>()->RotVector3 = {10.0f, 20.0f, 30.0f};
         }},
        {"TranslateDown", [](engine::GameObject* o) { o->addComponent<TranslateDown>()->timer = 3.0f; }},
        {"ButtonLeftRightAnimation", [](engine::GameObject* o) { o->addComponent<ButtonLeftRightAnimation>(); }},
        {"DragHint",
         [](engine::GameObject* o) {
             o->addComponent<engine::Image>();
             o->addComponent<DragHint>();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the object exists, so not even its first frame has game time.
        world.time().setTimeScale(0.0f);
        engine::GameObject* o = object({1.5f, 1.0f, 2.0f});
        c.add(o);
        world.frame(kFrame); // the first frame sets the start values
        const engine::Vec3 scale = o->transform().localScale();
        const engine::Vec3 position = o->transform().position();
        const engine::Quat rotation = o->transform().localRotation();
        // 10 s is beyond the 4.5 s and 5 s limits, so an effect that ran on unscaled time would
        // have emptied its label or switched its object off.
        run(o, 80); // 10 s of frames, no game time
        EXPECT_EQ(o->transform().localScale(), scale);
        EXPECT_EQ(o->transform().position(), position);
        EXPECT_EQ(o->transform().localRotation(), rotation);
        EXPECT_TRUE(o->activeSelf());
        if (auto* label = o->getComponent<engine::TextLabel>()) { EXPECT_EQ(label->text, "2"); }
        // std::string makes == compare the characters and not the pointers. The count below shows
        // that no effect has removed itself.
        const bool drawn = c.name == std::string("ScaleZfromZeroUI") || c.name == std::string("DragHint");
        EXPECT_EQ(o->components().size(), drawn ? 2u : 1u) << "with the label or image it moves";
        world.time().setTimeScale(1.0f);
        world.destroy(o);
        world.frame(0.0f);
    }
}

} // namespace
