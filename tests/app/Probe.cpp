/*
 * Exposes the probe's fields and operations by name through reflection, and on each update copies
 * the world's input into those fields. Operations that set no field act on the world instead: its
 * native side, log or scene.
 */
#include "Probe.h"

#include "engine/core/World.h"

namespace app_tests {

void Probe::describe(engine::ClassBuilder<Probe>& b) {
    // "Add" is registered twice: one form takes no argument and adds 1, the other adds the number
    // given.
    b.field("count", &Probe::count)
        .field("note", &Probe::note)
        .field("speed", &Probe::speed)
        .field("flag", &Probe::flag)
        .field("aim", &Probe::aim)
        .field("target", &Probe::target)
        .field("awoken", &Probe::awoken)
        .field("started", &Probe::started)
        .field("updates", &Probe::updates)
        .field("downs", &Probe::downs)
        .field("held", &Probe::held)
        .field("h", &Probe::h)
        .field("v", &Probe::v)
        .op("Add", &Probe::addOne)
        .op("Add", &Probe::add)
        .op("Note", &Probe::setNote)
        .op("Speed", &Probe::setSpeed)
        .op("Flag", &Probe::setFlag)
        .op("Aim", &Probe::setAim)
        .op("Target", &Probe::setTarget)
        .op("Ask", &Probe::ask)
        .op("Say", &Probe::say)
        .op("Travel", &Probe::travel)
        .op("callMsg", &Probe::callMsg);
}

void Probe::update() {
    ++updates;
    const engine::Input& input = world().input();
    // downs adds up over the updates, while held, h and v keep just the latest input.
    if (input.pointerDown()) ++downs;
    held = input.pointerHeld();
    h = input.axis("Horizontal");
    v = input.axis("Vertical");
}

void Probe::ask() {
    try {
        // Only a NativeCallError is caught and logged; other exceptions reach the caller.
        world().native().call("ADShowVideo", "probe");
    } catch (const engine::NativeCallError& error) { world().log().write(std::string("Probe: ") + error.what()); }
}

void Probe::say(const std::string& text) { world().log().write("Probe says " + text); }

void Probe::travel(const std::string& scene) { world().loadScene(scene); }

} // namespace app_tests
