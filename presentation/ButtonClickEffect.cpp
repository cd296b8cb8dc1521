/*
 * Plays one scale pop in two steps: start shrinks the object, then update grows it to the peak and
 * brings it back down, clamping at both ends.
 */
#include "presentation/ButtonClickEffect.h"

#include "engine/core/World.h"

void ButtonClickEffect::describe(engine::ClassBuilder<ButtonClickEffect>&) {}

void ButtonClickEffect::start() {
    // Read before the shrink below, since both the peak and the end are measured from it.
    start_x = transform().localScale().x;
    transform().setLocalScale(transform().localScale() * kStartFactor);
    speed = kSpeed;
}

void ButtonClickEffect::update() {
    const float x = transform().localScale().x;
    const float d = world().time().deltaTime() * speed;
    if (step == 0) {
        transform().setLocalScale(engine::Vec3(x + d));
        // From a start scale of 1 the growth runs from 0.8 to 1.1, about 0.2 seconds at 1.5 per
        // second.
        if (transform().localScale().x > start_x * kPeakFactor) {
            transform().setLocalScale(engine::Vec3(start_x * kPeakFactor));
            step = 1;
        }
    } else {
        transform().setLocalScale(engine::Vec3(x - d));
        if (transform().localScale().x < start_x) {
            transform().setLocalScale(engine::Vec3(start_x));
            world().destroy(this);
        }
    }
}
