/*
 * Adds up the frame times, then slides the object and at last deactivates it.
 */
#include "presentation/TranslateDown.h"

#include "engine/core/World.h"

void TranslateDown::describe(engine::ClassBuilder<TranslateDown>& b) { b.field("timer", &TranslateDown::timer); }

void TranslateDown::update() {
    const float dt = world().time().deltaTime();
    timer += dt;
    // From second 2 to second 5 the slide covers about 2.1 units.
    if (timer > kStandSeconds) transform().translate(engine::Vec3(0.0f, -dt * kSlideSpeed, 0.0f), engine::Space::Self);
    if (timer > kOffSeconds) gameObject().setActive(false);
}
