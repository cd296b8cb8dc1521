/*
 * Builds small object trees in a World, collects them into a flat list of canvas elements and
 * checks what that list answers: centres and sizes, clip rectangles, drawing order, the target of
 * a press and the free space at the bottom. Every test collects after building its tree and again
 * after changing it, before asking anything. Rectangles are given by their centre and full size,
 * in canvas units with y upwards.
 */
#include "platform/gl/CanvasElements.h"
#include "engine/components/Button.h"
#include "engine/components/EngineTypes.h"
#include "engine/components/Image.h"
#include "engine/components/InputField.h"
#include "engine/components/TextLabel.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using platform::CanvasElements;

namespace {

// The list is declared after the world whose objects it points to, so it is destroyed first.
class CanvasElementsTest : public ::testing::Test {
protected:
    // Runs anew for each test, before any component is added, so the registration has to bear
    // being repeated in one process.
    CanvasElementsTest() { engine::registerEngineTypes(); }

    // The position is local to the parent; without a parent it is a place on the canvas itself.
    engine::GameObject* make(const char* name, engine::Vec3 position, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = world.createObject(name, parent);
        o->transform().setLocalPosition(position);
        return o;
    }
    // Keeps the list's own order, so comparing the result checks the drawing order as well as
    // which objects were collected.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : elements.elements()) out.push_back(e.object->name());
        return out;
    }

    engine::World world;
    CanvasElements elements;
};

TEST_F(CanvasElementsTest, ParentsPositionAndScaleTheirElements) {
    // A minimap-like panel: scaled 200 times, its marker 0.063 of that, placed in map units.
    engine::GameObject* canvas = make("Canvas", {0, 0, 0});
    engine::GameObject* map = make("map", {-500, -200, 0}, canvas);
    map->transform().setLocalScale({200, 200, 1});
    map->addComponent<engine::Image>()->size = {1.2f, 1.2f};
    engine::GameObject* marker = make("marker", {0.2f, 0.4f, 0}, map);
    marker->transform().setLocalScale(engine::Vec3(0.063f));
    marker->addComponent<engine::Image>()->size = {1, 1};

    elements.collect(world);
    ASSERT_EQ(names(), (std::vector<std::string>{"map", "marker"}));
    const auto& panel = elements.elements()[0];
    // 1.2 of the image times the scale of 200.
    EXPECT_FLOAT_EQ(panel.size().x, 240.0f);
    const auto& m = elements.elements()[1];
    // The parent's scale applies to the marker's offset too: -500 + 0.2 * 200 = -460, and for y
    // -200 + 0.4 * 200 = -120.
    EXPECT_FLOAT_EQ(m.centre.x, -460.0f);
    EXPECT_FLOAT_EQ(m.centre.y, -120.0f);
    // Both scales multiply: 1 * 0.063 * 200 = 12.6.
    EXPECT_NEAR(m.size().x, 12.6f, 1e-4f);
}

TEST_F(CanvasElementsTest, AnImageThatClipsItsChildrenLimitsWhereAllOfItsDescendantsDraw) {
    engine::GameObject* map = make("map", {100, 50, 0});
    map->transform().setLocalScale({200, 200, 1});
    auto* panel = map->addComponent<engine::Image>();
    panel->size = {1.2f, 1.2f};
    panel->clipChildren = true;
    // Has no image of its own, so it is missing from the collected names, yet the clip must pass
    // through it to the wall.
    engine::GameObject* layer = make("layer", {0.5f, 0, 0}, map);
    engine::GameObject* wall = make("wall", {0, 0, 0}, layer);
    wall->addComponent<engine::Image>()->size = {2, 0.1f};
    // A window inside the panel that clips too: its children draw where both rectangles meet.
    engine::GameObject* inner = make("inner", {0.5f, 0.5f, 0}, map);
    auto* innerImage = inner->addComponent<engine::Image>();
    innerImage->size = {0.4f, 0.4f};
    innerImage->clipChildren = true;
    make("dot", {0, 0, 0}, inner)->addComponent<engine::Image>();
    make("beside", {0, 0, 0})->addComponent<engine::Image>();

    elements.collect(world);
    // Depth first, in the order of creation among siblings; "layer" leaves no gap.
    ASSERT_EQ(names(), (std::vector<std::string>{"map", "wall", "inner", "dot", "beside"}));
    const auto& e = elements.elements();
    EXPECT_FALSE(e[0].clipped()) << "the panel itself is not cut";
    const auto expectClip = [](const platform::CanvasElement& el, engine::Vec2 lo, engine::Vec2 hi) {
        EXPECT_TRUE(el.clipped()) << el.object->name();
        EXPECT_NEAR(el.clipMin.x, lo.x, 1e-3f) << el.object->name();
        EXPECT_NEAR(el.clipMin.y, lo.y, 1e-3f) << el.object->name();
        EXPECT_NEAR(el.clipMax.x, hi.x, 1e-3f) << el.object->name();
        EXPECT_NEAR(el.clipMax.y, hi.y, 1e-3f) << el.object->name();
    };
    // The panel is 240 across around (100, 50), so it reaches 120 each way: x from -20 to 220 and
    // y from -70 to 170.
    expectClip(e[1], {-20, -70}, {220, 170});
    // A clipping image is cut by its ancestors only; its own rectangle applies to its children.
    expectClip(e[2], {-20, -70}, {220, 170});
    // The inner window is 80 across around (200, 150), that is 160 to 240 by 110 to 190. The panel
    // ends at 220 and 170, which cuts its right and upper sides.
    expectClip(e[3], {160, 110}, {220, 170});
    EXPECT_FALSE(e[4].clipped()) << "a sibling of the panel draws anywhere";
}

TEST_F(CanvasElementsTest, TreeOrderGivesTheDrawingOrderAndOnlyShownElementsCount) {
    engine::GameObject* back = make("back", {0, 0, 0});
    back->addComponent<engine::Image>();
    engine::GameObject* front = make("front", {0, 0, 0});
    front->addComponent<engine::TextLabel>();
    // Made after "front", but a child of "back": drawn with its parent, under "front".
    engine::GameObject* child = make("child", {0, 0, 0}, back);
    child->addComponent<engine::TextLabel>();
    // Two ways of not being shown: here the whole object is inactive, below only its image is
    // disabled.
    engine::GameObject* hidden = make("hidden", {0, 0, 0});
    hidden->addComponent<engine::Image>();
    hidden->setActive(false);
    engine::GameObject* disabled = make("disabled", {0, 0, 0});
    disabled->addComponent<engine::Image>()->setEnabled(false);
    make("plain", {0, 0, 0}); // no interface component: not an element

    elements.collect(world);
    EXPECT_EQ(names(), (std::vector<std::string>{"back", "child", "front"}));
}

TEST_F(CanvasElementsTest, PressesGoToTheTopmostInteractiveElementUnderThePoint) {
    engine::GameObject* play = make("b_Play", {0, -250, 0});
    play->addComponent<engine::Image>()->size = {300, 90};
    play->addComponent<engine::Button>();
    // Spans x from 20 to 180 and y from -280 to -220. Play ends at x = 150, so the two overlap
    // from 20 to 150, and the later one must win there.
    engine::GameObject* cover = make("cover", {100, -250, 0});
    cover->addComponent<engine::Button>(); // 160 x 60 without an image, over the right half of Play
    engine::GameObject* locked = make("locked", {0, 0, 0});
    locked->addComponent<engine::Button>()->interactable = false;
    engine::GameObject* field = make("InputField", {0, 200, 0});
    field->addComponent<engine::InputField>();                                        // 400 x 60 without an image
    make("picture", {0, 200, 0})->addComponent<engine::Image>()->size = {1000, 1000}; // pictures take no presses

    elements.collect(world);
    struct Case {
        engine::Vec2 at;
        const char* expected;
    };
    // The points sit close to the edges. Play's lower edge is at -295, so -300 misses it; the
    // field spans x from -200 to 200 and y from 170 to 230, so (199, 229) is just inside and x =
    // 201 just outside. At (0, 0) lies only the locked button, under the picture.
    for (const Case c : {Case{{-140, -250}, "b_Play"}, Case{{150, -250}, "cover"}, Case{{0, -300}, nullptr},
                         Case{{0, 0}, nullptr}, Case{{199, 229}, "InputField"}, Case{{201, 200}, nullptr}}) {
        const auto* hit = elements.interactiveAt(c.at);
        if (!c.expected) {
            // The message is built only when the check fails, and then there is a hit to name.
            EXPECT_EQ(hit, nullptr) << c.at.x << "," << c.at.y << " hit " << hit->object->name();
        } else {
            ASSERT_NE(hit, nullptr) << c.at.x << "," << c.at.y;
            EXPECT_EQ(hit->object->name(), c.expected);
        }
    }
}

TEST_F(CanvasElementsTest, APanelCoveringTheCanvasTakesThePressesOfWhatLiesUnderIt) {
    engine::GameObject* skins = make("b_skins", {-130, -240, 0});
    skins->addComponent<engine::Button>();
    // Made after b_skins, so it draws above it and can take its presses once it covers the canvas.
    engine::GameObject* window = make("window", {0, 0, 0}); // a dimmed window: the dim covers everything
    auto* dim = window->addComponent<engine::Image>();
    engine::GameObject* offer = make("b_offer", {0, 10, 0}, window);
    offer->addComponent<engine::Button>();
    make("toast", {-130, -240, 0})->addComponent<engine::TextLabel>(); // drawn above, takes no presses

    struct Case {
        engine::Vec2 dimSize;
        engine::Vec3 at;
        bool covered;
    };
    // To cover, the image must reach all four edges of the 1280 x 720 canvas. Moved 10 to the
    // right it spans -630 to 650 and leaves a strip open at -640, so b_skins still answers
    // although the dim lies over it. The 440 high window ends at y = -220, above the pressed
    // point.
    for (const Case c : {Case{{720, 440}, {0, 0, 0}, false},      // a window alone: what is beside it answers
                         Case{{1280, 720}, {0, 0, 0}, true},      // the canvas exactly
                         Case{{3000, 3000}, {0, 0, 0}, true},     // any window shape
                         Case{{1280, 720}, {0, 9999, 0}, false},  // moved out of view
                         Case{{1280, 720}, {10, 0, 0}, false}}) { // one side left open
        dim->size = c.dimSize;
        window->transform().setLocalPosition(c.at);
        elements.collect(world);
        EXPECT_EQ(elements.covered(), c.covered) << c.dimSize.x << " at " << c.at.x << "," << c.at.y;
        const auto* hit = elements.interactiveAt({-130, -240});
        EXPECT_EQ(hit ? hit->object->name() : "", c.covered ? "" : "b_skins");
        // The window moved out of view takes its button along, so only the other cases press it.
        if (c.at.y == 0.0f) {
            const auto* own = elements.interactiveAt({0, 10});
            ASSERT_NE(own, nullptr) << "the panel's own buttons answer";
            EXPECT_EQ(own->object->name(), "b_offer");
        }
    }
}

} // namespace

TEST_F(CanvasElementsTest, NoticesStackAboveTheButtonsOfTheLowerHalf) {
    world.setCanvasSize({720, 1280});
    elements.collect(world);
    // The canvas reaches from -640 to 640, and the margin of 20 is kept from its edge as well.
    EXPECT_FLOAT_EQ(elements.clearBottom(20.0f), -620.0f); // nothing there: the canvas's own bottom edge

    engine::GameObject* play = make("b_Play", {0, -560, 0});
    play->addComponent<engine::Image>()->size = {300, 90};
    play->addComponent<engine::Button>();
    engine::GameObject* shop = make("b_Shop", {200, -500, 0}); // 160 x 60 without an image
    shop->addComponent<engine::Button>();
    make("title", {0, -300, 0})->addComponent<engine::TextLabel>(); // no input: may be covered
    // Counted, its top edge at -220 would lift the result to -200; a button that takes no press
    // must not.
    make("b_Locked", {0, -250, 0})->addComponent<engine::Button>()->interactable = false;
    make("b_Top", {0, 400, 0})->addComponent<engine::Button>(); // upper half: left alone
    elements.collect(world);
    // Shop's top is -500 + 30 = -470. Play, though taller, ends lower, at -560 + 45 = -515.
    EXPECT_FLOAT_EQ(elements.clearBottom(20.0f), -450.0f); // 20 above Shop's top edge, the highest

    // A covering panel leaves only its own buttons to keep clear.
    make("panel", {0, 0, 0})->addComponent<engine::Image>()->size = {4000, 4000};
    // Not a child of the panel: being made later, and so drawn above it, is enough. Its top at
    // -570 plus 20 gives -550.
    make("b_Close", {0, -600, 0})->addComponent<engine::Button>();
    elements.collect(world);
    EXPECT_FLOAT_EQ(elements.clearBottom(20.0f), -550.0f);
}
