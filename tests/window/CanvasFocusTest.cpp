// The keyboard's and the pad's focus on the interface: where each way leads on a menu-like screen, what
// can never take the focus, and a covering panel keeping it to its own buttons.
#include "platform/gl/CanvasFocus.h"

#include "engine/components/Button.h"
#include "engine/components/EngineTypes.h"
#include "engine/components/Image.h"
#include "engine/components/InputField.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using platform::CanvasFocus;
using Direction = CanvasFocus::Direction;

namespace {

// One menu-like screen shared by the tests, with elements that must be skipped among those that
// can be reached. The focus is kept apart from the element list and gets the list with each call,
// so a test can collect again and see what becomes of the focus.
class CanvasFocusTest : public ::testing::Test {
protected:
    CanvasFocusTest() {
        engine::registerEngineTypes();
        button("b_left", {-290, 180});
        button("b_right", {290, 180});
        button("b_Play", {0, -110});
        // By area: 280 * 96 = 26880, against 400 * 60 = 24000 for the input field, which is wider.
        world.find("b_Play")->addComponent<engine::Image>()->size = {280, 96}; // the largest
        button("b_skins", {-130, -240});
        button("b_hats", {130, -240});
        button("b_away", {9999, 0});                       // a screen moved out of view
        button("b_locked", {0, 60})->interactable = false; // shown, but takes no press
        world.createObject("InputField")->addComponent<engine::InputField>();
        world.find("InputField")->transform().setLocalPosition({-450, 320, 0});
        elements.collect(world);
    }

    // Returns the button so that a caller can lock it; the list knows of it only after the next
    // collect.
    engine::Button* button(const char* name, engine::Vec2 at, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = world.createObject(name, parent);
        o->transform().setLocalPosition({at.x, at.y, 0});
        return o->addComponent<engine::Button>();
    }
    std::string focusedName() const {
        const platform::CanvasElement* e = focus.focused(elements);
        return e ? e->object->name() : "";
    }

    engine::World world;
    platform::CanvasElements elements;
    CanvasFocus focus;
};

TEST_F(CanvasFocusTest, EachWayLeadsToTheNearestElementThatWay) {
    EXPECT_EQ(focusedName(), "") << "no focus until a key asks for it";
    // The direction does not matter while nothing has the focus; the next test starts with Down
    // and lands on the same button.
    focus.move(elements, Direction::Left);
    EXPECT_EQ(focusedName(), "b_Play") << "the first move shows the largest element";
    struct Step {
        Direction way;
        const char* to;
    };
    // Nearest is not the straight distance between centres: going down from b_left, Play is 410
    // away and b_skins 449, yet b_skins is expected, being 160 to the side instead of 290. From
    // Play, b_skins and b_hats are equally far, and the one made first wins.
    for (const Step s :
         {Step{Direction::Down, "b_skins"}, Step{Direction::Right, "b_hats"},
          Step{Direction::Right, "b_right"}, // far up, but the only one that way
          Step{Direction::Right, "b_right"}, // nothing further: the focus stays
          Step{Direction::Left, "b_left"}, Step{Direction::Up, "InputField"}, Step{Direction::Left, "InputField"},
          Step{Direction::Down, "b_left"}, Step{Direction::Down, "b_skins"}, Step{Direction::Right, "b_hats"},
          Step{Direction::Up, "b_Play"}}) {
        const std::string from = focusedName();
        focus.move(elements, s.way);
        EXPECT_EQ(focusedName(), s.to) << "from " << from;
    }
}

TEST_F(CanvasFocusTest, ACoveringPanelKeepsTheFocusToItsOwnElements) {
    focus.move(elements, Direction::Down);
    ASSERT_EQ(focusedName(), "b_Play");
    engine::GameObject* panel = world.createObject("PausePanel");
    panel->addComponent<engine::Image>()->size = {1280, 720};
    button("b_continue", {0, 60}, panel);
    button("b_restart", {0, -30}, panel);
    button("b_menu", {0, -120}, panel);
    elements.collect(world);
    // Nothing reset the focus; it is looked up in the new list, where b_Play can no longer be
    // reached.
    EXPECT_EQ(focusedName(), "") << "the focus under the panel is gone";
    EXPECT_EQ(focus.focusedOrFirst(elements)->object->name(), "b_continue") << "of equal ones the first";
    // Without a focus this move would only show b_continue. It goes on to b_restart, so
    // focusedOrFirst has already set the focus.
    focus.move(elements, Direction::Down);
    EXPECT_EQ(focusedName(), "b_restart");
    focus.move(elements, Direction::Down);
    EXPECT_EQ(focusedName(), "b_menu");
    focus.move(elements, Direction::Down);
    EXPECT_EQ(focusedName(), "b_menu") << "b_skins lies under the panel";
    EXPECT_EQ(CanvasFocus::named(elements, {"b_skins", "b_menu"})->object->name(), "b_menu");
    button("b_close", {270, 150}, panel); // a window opened over the panel: its close is the way back
    elements.collect(world);
    // Both can be pressed now, so the first name given is not the one preferred.
    EXPECT_EQ(CanvasFocus::named(elements, {"b_menu", "b_close"})->object->name(), "b_close");

    panel->setActive(false);
    elements.collect(world);
    // The focus was on b_menu, which went with the panel; it does not fall back to b_Play, where
    // it was before.
    EXPECT_EQ(focusedName(), "");
    EXPECT_EQ(CanvasFocus::named(elements, {"b_away", "b_locked"}), nullptr) << "out of view or locked";
}

} // namespace
