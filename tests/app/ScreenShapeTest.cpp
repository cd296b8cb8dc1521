// The interface at every window shape the game meets (a 16:9 screen, 4:3, a phone held upright, a tall
// phone, an ultra-wide screen), judged by where the interface draws its buttons: each one on the canvas,
// none over another, each at least a thumb's width, and nothing a match needs under the joystick.
#include "MenuDriver.h"

#include "app/GameSession.h"
#include "engine/components/Button.h"
#include "engine/components/TextLabel.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "platform/gl/CanvasElements.h"

#include <gtest/gtest.h>

namespace app_tests {
namespace {

/// 9 mm on a phone 360 density-independent pixels across (2 canvas units each): 48 dp.
constexpr float kThumb = 96.0f;

const engine::Vec2 kShapes[] = {{1280, 720}, {1280, 960}, {720, 1280}, {720, 1560}, {1920, 720}};

class ScreenShape : public MenuDriver {
protected:
    void shape(engine::Vec2 canvas) {
        world().setCanvasSize(canvas);
        frames(1);
        elements.collect(world());
    }
    engine::World& world() { return driver_.session()->world(); }
    std::vector<const platform::CanvasElement*> buttons() const {
        std::vector<const platform::CanvasElement*> found;
        // Screens and buttons out of use are hidden by moving them thousands of units away.
        for (const auto& e : elements.elements())
            if (((e.button && e.button->interactable) || e.field) && glm::length(e.centre) < 3000.0f)
                found.push_back(&e);
        return found;
    }
    /// Every button and field inside the canvas, clear of the others and big enough for a thumb.
    void expectTouchable(engine::Vec2 canvas) {
        const auto all = buttons();
        ASSERT_FALSE(all.empty());
        for (const auto* b : all) {
            SCOPED_TRACE(b->object->name());
            const engine::Vec2 half = glm::abs(b->size()) * 0.5f;
            EXPECT_LE(std::abs(b->centre.x) + half.x, canvas.x / 2 + 0.5f) << "off the side";
            EXPECT_LE(std::abs(b->centre.y) + half.y, canvas.y / 2 + 0.5f) << "off the top or bottom";
            EXPECT_GE(std::min(half.x, half.y) * 2, kThumb) << "smaller than a thumb";
            for (const auto* other : all) {
                if (other == b) continue;
                const engine::Vec2 gap = glm::abs(other->centre - b->centre) - half - glm::abs(other->size()) * 0.5f;
                EXPECT_TRUE(gap.x >= 0 || gap.y >= 0) << "over " << other->object->name();
            }
        }
    }

    bool inViewOf(const std::string& path, engine::Vec2 canvas) {
        const nlohmann::json p = object(path)["position"];
        return std::abs(p[0].get<float>()) < canvas.x / 2 && std::abs(p[1].get<float>()) < canvas.y / 2;
    }

    platform::CanvasElements elements;
};

TEST_F(ScreenShape, TheMenuAndTheWardrobeFitEveryShape) {
    for (const engine::Vec2 canvas : kShapes) {
        SCOPED_TRACE(std::to_string(canvas.x) + " x " + std::to_string(canvas.y));
        shape(canvas);
        expectTouchable(canvas);
        ASSERT_TRUE(click("Canvas/mainScreen/b_skins"));
        shape(canvas);
        expectTouchable(canvas);
        ASSERT_TRUE(click("Canvas/skinScreen/b_back"));
    }
}

TEST_F(ScreenShape, TheTitleLogoFitsEveryShapeClearOfTheButtonsAndTheStagePicture) {
    for (const engine::Vec2 canvas : kShapes) {
        SCOPED_TRACE(std::to_string(canvas.x) + " x " + std::to_string(canvas.y));
        shape(canvas);
        const auto logo = std::find_if(elements.elements().begin(), elements.elements().end(),
                                       [](const auto& e) { return e.object->name() == "Logo"; });
        ASSERT_NE(logo, elements.elements().end());
        const engine::Vec2 half = glm::abs(logo->size()) * 0.5f;
        EXPECT_LE(std::abs(logo->centre.x) + half.x, canvas.x / 2) << "off the side";
        EXPECT_LE(std::abs(logo->centre.y) + half.y, canvas.y / 2 + 0.5f) << "off the top";
        // The picture is drawn a little smaller than its rectangle: its lowest tenth is clear margin.
        const auto clear = [&](engine::Vec2 centre, engine::Vec2 otherHalf) {
            const engine::Vec2 gap = glm::abs(centre - logo->centre) - half - otherHalf;
            return gap.x >= 0 || gap.y >= -half.y * 0.2f;
        };
        for (const auto* b : buttons()) EXPECT_TRUE(clear(b->centre, glm::abs(b->size()) * 0.5f)) << b->object->name();
        // The stage picture stands in the world, 100 canvas units a world unit, 180 above its holder.
        const nlohmann::json panel = object("StagePanel")["position"];
        const engine::Vec2 stage(panel[0].get<float>() * 100.0f, panel[1].get<float>() * 100.0f + 180.0f);
        EXPECT_TRUE(clear(stage, {220.0f, 124.0f})) << "over the stage picture";
        if (canvas.y > canvas.x) { EXPECT_GT(half.x * 2, 500.0f) << "upright, the logo takes the room it has"; }
    }
}

TEST_F(ScreenShape, TheNicknameFieldSaysWhatItIsAboveTheName) {
    for (const engine::Vec2 canvas : kShapes) {
        SCOPED_TRACE(std::to_string(canvas.x) + " x " + std::to_string(canvas.y));
        shape(canvas);
        const platform::CanvasElement* field = nullptr;
        const platform::CanvasElement* label = nullptr;
        for (const auto& e : elements.elements()) {
            if (e.field) field = &e;
            if (e.label && e.object->name() == "t_nickname") label = &e;
        }
        ASSERT_TRUE(field && label);
        EXPECT_FALSE(label->label->text.empty());
        // In the field's top strip, above the name (drawn half the field's height tall across its middle).
        const engine::Vec2 half = glm::abs(field->size()) * 0.5f;
        const float labelHalf = label->label->fontSize * std::abs(label->scale.y) / 2;
        EXPECT_LE(std::abs(label->centre.x - field->centre.x), 1.0f);
        EXPECT_GE(label->centre.y - labelHalf, field->centre.y + half.y / 2) << "over the name";
        EXPECT_LE(label->centre.y + labelHalf, field->centre.y + half.y) << "out of the field's top";
        EXPECT_LE(label->centre.y + labelHalf, canvas.y / 2) << "off the top";
    }
}

TEST_F(ScreenShape, TheHudKeepsToTheCornersAndLeavesTheJoysticksPlaceFree) {
    ok({{"cmd", "load"}, {"scene", "1"}});
    run(8.0);
    for (const engine::Vec2 canvas : kShapes) {
        SCOPED_TRACE(std::to_string(canvas.x) + " x " + std::to_string(canvas.y));
        shape(canvas);
        expectTouchable(canvas);
        const nlohmann::json count = object("Canvas/t_countPlayers")["position"];
        EXPECT_LT(canvas.x / 2 + count[0].get<float>(), 120.0f) << "by the left edge";
        EXPECT_LT(canvas.y / 2 - count[1].get<float>(), 60.0f) << "by the top edge";
        // The joystick comes up where the thumb lands, in the lower left for a right-handed grip.
        for (const auto* b : buttons()) EXPECT_FALSE(b->centre.x < 0 && b->centre.y < 0) << b->object->name();
    }
    ok({{"cmd", "call"}, {"object", "GameManager"}, {"component", "GameManager"}, {"op", "FinishGameOnce"}});
    run(3.0);
    for (const engine::Vec2 canvas : kShapes) {
        SCOPED_TRACE(std::to_string(canvas.x) + " x " + std::to_string(canvas.y));
        shape(canvas);
        expectTouchable(canvas);
        EXPECT_TRUE(inViewOf("GameFinished/table/waiting1", canvas));
    }
}

} // namespace
} // namespace app_tests
