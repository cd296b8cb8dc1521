/*
 * Runs a timed pop and pulse on a label. start sets the speeds and hides the object at zero scale;
 * update drives the value through stepPulse and counts the turns at the lower bound to change from
 * the fast speed to the slow one.
 */
#include "presentation/ScaleZfromZeroUI.h"

#include "engine/components/TextLabel.h"
#include "engine/core/World.h"
#include "presentation/ScalePulse.h"

void ScaleZfromZeroUI::describe(engine::ClassBuilder<ScaleZfromZeroUI>& b) {
    b.field("scale", &ScaleZfromZeroUI::scale)
        .field("zoomSpeed", &ScaleZfromZeroUI::zoomSpeed)
        .field("startSpeed", &ScaleZfromZeroUI::startSpeed)
        .field("timerEnd", &ScaleZfromZeroUI::timerEnd);
}

void ScaleZfromZeroUI::start() {
    // Both speeds are overwritten here, so values from a scene have no effect.
    zoomSpeed = kZoomSpeed;
    startSpeed = kStartSpeed;
    transform().setLocalScale(engine::Vec3(kBase));
    sc = startSc = transform().localScale().x;
    speed = startSpeed;
    if (scale == 0.0f) scale = kDefaultScale;
    step = 1;
    // This lies below the base while step says shrinking, so the first update already counts as a
    // turn at the lower bound. The second such turn, after the pop, selects the slow speed.
    sc = kFirstValue;
    transform().setLocalScale(engine::Vec3(0.0f));
}

void ScaleZfromZeroUI::update() {
    const float dt = world().time().deltaTime();
    timerEnd += dt;
    if (timerEnd > kEndSeconds) {
        if (auto* label = gameObject().getComponent<engine::TextLabel>()) label->text.clear();
        world().destroy(this);
    }
    const float d = dt * speed;
    if (presentation::stepPulse(sc, step, startSc, startSc * scale, d) == presentation::PulseTurn::AtLower) {
        ++trig;
        if (trig >= 2) speed = zoomSpeed;
    }
    transform().setLocalScale(engine::Vec3(sc, sc, 1.0f));
}
