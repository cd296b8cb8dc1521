/*
 * Animates the panel's vertical scale by a timer: start folds it shut and removes other textInfo
 * instances, then update opens it, holds it, closes it and destroys the component.
 */
#include "match/textInfo.h"

#include "engine/core/World.h"

#include <algorithm>

void textInfo::describe(engine::ClassBuilder<textInfo>& b) {
    b.field("timer", &textInfo::timer)
        .field("speed", &textInfo::speed)
        .field("x", &textInfo::x)
        .field("y", &textInfo::y)
        .field("z", &textInfo::z);
}

void textInfo::start() {
    // Two instances would both write the panel's scale every frame; the newest pick-up restarts the
    // message instead.
    for (const auto& c : gameObject().components())
        if (c.get() != this && dynamic_cast<textInfo*>(c.get())) world().destroy(c.get());
    speed = kSpeed;
    const engine::Vec3 scale = transform().localScale();
    x = scale.x;
    z = scale.z;
    y = 0.0f;
    transform().setLocalScale(engine::Vec3(x, 0.0f, z));
}

void textInfo::update() {
    const float dt = world().time().deltaTime();
    timer += dt;
    const float step = dt * speed;
    if (timer <= kOpenSeconds) {
        // At 0.8 per second the full 0.2 is reached in 0.25 s, and the cap then holds it until
        // timer passes 3 s.
        y = std::min(y + step, kOpenScale);
    } else {
        y -= step;
        // Clamped so that a long frame cannot turn the scale negative and mirror the panel.
        if (y < 0.0f) {
            y = 0.0f;
            transform().setLocalScale(engine::Vec3(x, 0.0f, z));
            world().destroy(this);
        }
    }
    transform().setLocalScale(engine::Vec3(x, y, z));
}
