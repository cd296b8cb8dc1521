/*
 * Breathes the object's scale: start fixes the lower bound and fills in defaults, and update moves
 * the value through stepPulse before writing it.
 */
#include "presentation/ButtonZfix.h"

#include "engine/core/World.h"
#include "presentation/ScalePulse.h"

void ButtonZfix::describe(engine::ClassBuilder<ButtonZfix>& b) {
    b.field("scale", &ButtonZfix::scale).field("speed", &ButtonZfix::speed);
}

void ButtonZfix::start() {
    sc = startSc = transform().localScale().x;
    if (speed == 0.0f) speed = kDefaultSpeed;
    if (scale == 0.0f) scale = kDefaultScale;
    // Begins as shrinking, so the first step dips just under startSc and turns to growth.
    step = 1;
}

void ButtonZfix::update() {
    const float d = world().time().deltaTime() * speed;
    presentation::stepPulse(sc, step, startSc, startSc * scale, d);
    transform().setLocalScale(engine::Vec3(sc, sc, 1.0f));
}
