// Button bindings: the operation overload that takes the bound argument, and bindings whose target is gone.
#include "engine/components/Binding.h"
#include "engine/components/Button.h"
#include "engine/core/World.h"
#include "engine/reflect/TypeRegistry.h"

#include <gtest/gtest.h>

namespace {

class Counter : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "BindingTestCounter";
    static void describe(engine::ClassBuilder<Counter>& b) {
        b.op("Add", static_cast<void (Counter::*)()>(&Counter::add))
            .op("Add", static_cast<void (Counter::*)(int)>(&Counter::add))
            .op("Name", &Counter::name);
    }
    int total = 0;
    std::string named;
    void add() { total += 1; }
    void add(int n) { total += n; }
    void name(const std::string& text) { named = text; }
};

TEST(Binding, CallsTheOverloadThatTakesTheBoundArgument) {
    engine::World world;
    world.log().setEcho(false);
    engine::GameObject* target = world.createObject("target");
    auto* counter = target->addComponent<Counter>();
    auto* button = world.createObject("button")->addComponent<engine::Button>();
    button->onClick = {{target, "BindingTestCounter", "Add", engine::Arg(5)},
                       {target, "BindingTestCounter", "Add", engine::Arg()},
                       {target, "BindingTestCounter", "Name", engine::Arg(std::string("menu"))}};
    EXPECT_TRUE(button->click());
    EXPECT_EQ(counter->total, 6);
    EXPECT_EQ(counter->named, "menu");

    // An argument no overload takes is refused with a log line instead of a wrong call.
    const engine::Binding wrongKind{target, "BindingTestCounter", "Name", engine::Arg(3)};
    EXPECT_FALSE(wrongKind.invoke());
    EXPECT_EQ(counter->named, "menu");

    // A binding whose target has gone does nothing.
    world.destroy(target);
    world.frame(0.0f);
    EXPECT_FALSE(button->onClick[0].invoke());
    button->interactable = false;
    EXPECT_FALSE(button->click());
}

} // namespace
