#include "presentation/Rotate.h"

#include "engine/core/World.h"

void Rotate::describe(engine::ClassBuilder<Rotate>& b) { b.field("RotVector3", &Rotate::RotVector3); }

void Rotate::update() {
    const engine::Vec3 angles = RotVector3 * world().time().deltaTime();
    if (angles != turnAngles_) {
        turnAngles_ = angles;
        turn_ = engine::quatFromEuler(angles);
    }
    // The same turn as Transform::rotate about the object's own axes, without the angles' sines each frame.
    engine::Transform& t = transform();
    t.setLocalRotation(t.localRotation() * turn_);
}
