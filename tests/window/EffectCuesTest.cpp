// The renderer's own effects: what it reads from the scene's frames (kills, pick-ups, landings, the
// player's death or kill, shields) and the fixed pool the particles live in.

#include "platform/gl/EffectCues.h"

#include "engine/components/MeshRenderer.h"
#include "engine/components/TextLabel.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using platform::CameraShake;
using platform::EffectCues;
using platform::ParticlePool;

// The value itself does not matter, just that another id passed to `finish` means another scene.
constexpr std::uint64_t kScene = 1;

/// A world and the renderer's side of it: each `draw` shows the cues the active objects, as the renderer's
/// visit does, and ends the frame.
class EffectCuesTest : public ::testing::Test {
protected:
    // The order counts: `begin` opens the frame, the visits show what is there, and `finish`
    // compares that with the frame before and fills the particles and the shake. Time does not
    // move here, so two draws in a row happen at the same moment.
    void draw(std::uint64_t scene = kScene) {
        cues_.begin();
        // Starts from the roots alone, since `visit` reaches the children itself; starting from
        // every object would show a child more than once.
        for (const auto& o : world_.objects())
            if (!o->transform().parent()) visit(*o);
        cues_.finish(scene, now_, particles_, shake_);
    }
    void visit(const engine::GameObject& o) {
        // An inactive object hides its whole subtree, even children that are active themselves.
        if (!o.activeSelf()) return;
        const engine::Transform& t = o.transform();
        const glm::mat4 model = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()) *
                                glm::scale(glm::mat4(1.0f), t.lossyScale());
        cues_.see(o, model);
        for (const engine::GameObject* child : t.children()) visit(*child);
    }
    /// Ends the world's frame (destroyed objects go) and moves the game time on.
    void nextFrame() {
        world_.frame(1.0f / 60);
        now_ += 1.0f / 60;
    }
    // The world owns the object. After `world_.destroy` and the next world frame the returned
    // pointer must not be used.
    engine::GameObject* at(const char* name, engine::Vec3 position, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = world_.createObject(name, parent);
        o->transform().setPosition(position);
        return o;
    }
    /// The particles' centre, or nothing with none alive.
    std::optional<engine::Vec3> centre() const {
        // Without this an empty pool would divide by zero.
        if (particles_.live() == 0) return std::nullopt;
        engine::Vec3 sum(0.0f);
        for (const auto& p : particles_) sum += p.position;
        return sum / static_cast<float>(particles_.live());
    }
    engine::Color meanColour() const {
        engine::Color sum(0.0f);
        for (const auto& p : particles_) sum += p.color;
        // Dividing by at least 1 gives a zero colour for an empty pool.
        return sum / static_cast<float>(std::max<std::size_t>(1, particles_.live()));
    }

    engine::World world_;
    EffectCues cues_;
    ParticlePool particles_;
    CameraShake shake_;
    float now_ = 10.0f;
};

TEST_F(EffectCuesTest, EachKillEffectBurstsInItsOwnWayWhereItAppearsAndAddsNothingToTheScene) {
    const struct {
        const char* name;
        // Judges the mean colour of the burst, so single particles may stray from the look.
        bool (*looks)(const engine::Color&);
        const char* look;
    } cases[] = {
        {"DeathEffect", [](const engine::Color& c) { return c.r > c.g + 0.2f; }, "red drops"},
        {"FlameKillEffect", [](const engine::Color& c) { return c.r > 0.9f && c.g > c.b + 0.3f; }, "orange flames"},
        {"ShotgunKillEffect", [](const engine::Color& c) { return c.r > 0.9f && c.g > 0.6f; }, "yellow pellets"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        particles_.clear();
        // A frame without the effect comes first, so that the effect made below counts as newly
        // appeared and the last case's effect is shown to leave nothing behind.
        draw();
        ASSERT_EQ(particles_.live(), 0u);
        engine::GameObject* effect = at(c.name, engine::Vec3(3, 0, 2));
        const std::size_t objects = world_.objects().size();
        draw();
        ASSERT_GT(particles_.live(), 10u);
        EXPECT_EQ(world_.objects().size(), objects);
        // The burst sits 0.9 above the effect's own position: an effect at (3, 0, 2) is expected
        // to burst around (3, 0.9, 2).
        EXPECT_LT(glm::distance(*centre(), engine::Vec3(3, 0.9f, 2)), 0.5f);
        EXPECT_TRUE(c.looks(meanColour())) << c.look;
        // Seen again the next frame, the effect does not burst again.
        const std::size_t burst = particles_.live();
        // The pool is not stepped between the two draws, so a changed count could come only from a
        // second burst.
        draw();
        EXPECT_EQ(particles_.live(), burst);
        world_.destroy(effect);
        nextFrame();
    }
}

TEST_F(EffectCuesTest, AShotgunsPelletsFlyOnAlongTheShot) {
    engine::GameObject* effect = at("ShotgunKillEffect", engine::Vec3(0));
    effect->transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), engine::Vec3(0, 1, 0))); // facing +X
    draw();
    ASSERT_GT(particles_.live(), 0u);
    // Keeps each pellet within about 63 degrees of +X, seen from above: at the limit z is twice x,
    // and atan(2) is 63.4 degrees.
    for (const auto& p : particles_) EXPECT_GT(p.velocity.x, std::abs(p.velocity.z) * 0.5f);
}

TEST_F(EffectCuesTest, AnItemGoneSparksWhereItLayAndAParachuteGoneRaisesDustUnderItsBox) {
    engine::GameObject* item = at("Speed", engine::Vec3(-4, 0.6f, 5));
    item->setTag("Item");
    engine::GameObject* box = at("BoxAir", engine::Vec3(6, -0.1f, -3));
    engine::GameObject* parachute = at("parachute", engine::Vec3(6, 3.3f, -3), box);
    // The first draw makes the item and the parachute known, and the second finds both still
    // there. A disappearance can be noticed only for something seen in an earlier frame.
    draw();
    nextFrame();
    draw();
    EXPECT_EQ(particles_.live(), 0u) << "nothing happened yet";

    world_.destroy(item);
    nextFrame();
    draw();
    ASSERT_GT(particles_.live(), 0u);
    EXPECT_LT(glm::distance(*centre(), engine::Vec3(-4, 0.6f, 5)), 0.5f);
    EXPECT_GT(meanColour().r, 0.9f) << "gold and white sparks";

    // Drops the item's sparks, which would otherwise pull the measured centre away from the dust.
    particles_.clear();
    world_.destroy(parachute);
    nextFrame();
    draw();
    ASSERT_GT(particles_.live(), 0u);
    // The parachute hung at 3.3, so dust raised at its own height would be 3.2 off and fail the
    // limit of 0.5.
    EXPECT_LT(glm::distance(*centre(), engine::Vec3(6, 0.1f, -3)), 0.5f) << "on the ground under the box";
    for (const auto& p : particles_) EXPECT_LT(p.velocity.y, 1.5f) << "dust rolls along the ground";
}

TEST_F(EffectCuesTest, ANewSceneForgetsTheOldOnesObjectsAndEffects) {
    engine::GameObject* item = at("Knife", engine::Vec3(1, 0, 1));
    item->setTag("Item");
    engine::GameObject* effect = at("DeathEffect", engine::Vec3(0));
    draw();
    ASSERT_GT(particles_.live(), 0u);
    // Started by hand, so that there is a running shake for the new scene to end.
    shake_.start(now_);
    // The scene is replaced: its item is gone, but that is no pick-up.
    world_.destroy(item);
    world_.destroy(effect);
    nextFrame();
    draw(kScene + 1);
    // The pool is never stepped here, so the death burst would still be alive. Zero shows both
    // that the old particles were cleared and that the missing item made no sparks.
    EXPECT_EQ(particles_.live(), 0u);
    EXPECT_EQ(shake_.offset(now_ + 0.05f), engine::Vec2(0.0f));
}

TEST_F(EffectCuesTest, OnlyThePlayersOwnDeathOrKillShakesThePicture) {
    // The player's fighter keeps "wayCircle"; a bot's set-up removes it.
    engine::GameObject* player = at("Player", engine::Vec3(0));
    at("wayCircle", engine::Vec3(0), player);
    engine::GameObject* playerDown = at("deadAnim", engine::Vec3(0), player);
    engine::GameObject* bot = at("Bot", engine::Vec3(5, 0, 0));
    engine::GameObject* botDown = at("deadAnim", engine::Vec3(5, 0, 0), bot);
    auto* label = at("t_doubleKill", engine::Vec3(0))->addComponent<engine::TextLabel>();
    label->text = "x3 KILLS"; // from an earlier streak, on the label when first seen
    // Both start inactive and so go unseen in the first draw; switching one on later counts as its
    // appearance.
    playerDown->setActive(false);
    botDown->setActive(false);
    draw();
    EXPECT_EQ(shake_.offset(now_ + 0.05f), engine::Vec2(0.0f)) << "a label first seen with a text is no kill";

    // Runs one event in a frame of its own and tells whether the picture shakes 0.05 s later. It
    // also checks that the shake is over just past `kSeconds`.
    const auto shakesAfter = [&](const std::function<void()>& happen) {
        // Ends the shake of the previous event, so the answer depends on `happen` alone.
        shake_.stop();
        nextFrame();
        happen();
        draw();
        const bool shaking = shake_.offset(now_ + 0.05f) != engine::Vec2(0.0f);
        EXPECT_EQ(shake_.offset(now_ + CameraShake::kSeconds + 0.01f), engine::Vec2(0.0f)) << "a shake is short";
        return shaking;
    };
    EXPECT_FALSE(shakesAfter([&] { botDown->setActive(true); })) << "a bot's death";
    // The text goes from x3 to x1, so a new text counts as a kill even when its number is lower.
    EXPECT_TRUE(shakesAfter([&] { label->text = "x1 KILLS"; })) << "the player's kill";
    EXPECT_FALSE(shakesAfter([&] { label->text = ""; })) << "the label emptied";
    EXPECT_FALSE(shakesAfter([] {})) << "nothing new";
    EXPECT_TRUE(shakesAfter([&] { playerDown->setActive(true); })) << "the player's death";
}

TEST_F(EffectCuesTest, AShownShieldGlowsAroundItsSphere) {
    engine::GameObject* shield = at("shieldEffect", engine::Vec3(2, 0.9f, 0));
    shield->transform().setLocalScale(engine::Vec3(1.9f));
    auto* mesh = shield->addComponent<engine::MeshRenderer>();
    draw();
    ASSERT_EQ(cues_.glows().size(), 1u);
    EXPECT_EQ(cues_.glows()[0].centre, engine::Vec3(2, 0.9f, 0));
    // A sphere of scale 1 has radius 0.5, so a scale of 1.9 gives 0.95.
    EXPECT_NEAR(cues_.glows()[0].radius, 0.95f, 1e-4f);
    // The object stays active; hiding its mesh is enough to end the glow, as the list is made anew
    // for each frame.
    mesh->setEnabled(false);
    draw();
    EXPECT_TRUE(cues_.glows().empty());
}

TEST(ParticlePool, AFullPoolTakesOverItsSlotsAndNeverGrows) {
    ParticlePool pool;
    ParticlePool::Burst burst;
    burst.count = static_cast<int>(ParticlePool::kCapacity) + 100;
    // Equal limits give every particle the same life: all are alive after 0.5 s and all are over
    // after 1.1 s.
    burst.lifeMin = burst.lifeMax = 1.0f;
    // Kept to compare after the bursts: the same address means that the storage was not moved to
    // make room.
    const ParticlePool::Particle* storage = pool.begin();
    for (int i = 0; i < 3; ++i) pool.emit(burst, engine::Vec3(0), engine::Vec3(0, 0, 1));
    EXPECT_EQ(pool.live(), ParticlePool::kCapacity);
    EXPECT_EQ(pool.begin(), storage);
    pool.step(0.5f);
    EXPECT_EQ(pool.live(), ParticlePool::kCapacity);
    pool.step(0.6f);
    EXPECT_EQ(pool.live(), 0u) << "every life is over";
}

TEST(ParticlePool, ParticlesFallBackAndSettleOnTheFloor) {
    ParticlePool pool;
    ParticlePool::Burst burst;
    burst.count = 50;
    burst.lift = 1.0f;
    burst.gravity = 20.0f;
    burst.lifeMin = burst.lifeMax = 3.0f;
    pool.emit(burst, engine::Vec3(0, 1, 0), engine::Vec3(0, 0, 1));
    float highest = 0.0f;
    // 120 steps make 2 s, less than the life of 3 s, so the particles are still there for the last
    // check, which would pass unnoticed on an empty pool.
    for (int i = 0; i < 120; ++i) {
        pool.step(1.0f / 60);
        for (const auto& p : pool) {
            EXPECT_GE(p.position.y, 0.05f - 1e-5f);
            highest = std::max(highest, p.position.y);
        }
    }
    EXPECT_GT(highest, 1.0f) << "thrown up first";
    for (const auto& p : pool) EXPECT_NEAR(p.position.y, 0.05f, 1e-4f) << "and lying on the floor at the end";
}

} // namespace
