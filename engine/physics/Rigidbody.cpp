/*
 * Holds what code asks of a body until the physics engine collects it: the setters raise a flag,
 * and the two take methods hand over what is waiting and clear it. syncFromPhysics leaves the flag
 * alone, so the engine's own results do not count as writes by code.
 */
#include "engine/physics/Rigidbody.h"

namespace engine {

void Rigidbody::describe(ClassBuilder<Rigidbody>& b) {
    b.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("lockRotationX", &Rigidbody::lockRotationX)
        .field("lockRotationY", &Rigidbody::lockRotationY)
        .field("lockRotationZ", &Rigidbody::lockRotationZ)
        .field("lockPositionY", &Rigidbody::lockPositionY)
        .property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity)
        .property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::setAngularVelocity);
}

void Rigidbody::setVelocity(Vec3 v) {
    velocity_ = v;
    velocityWritten_ = true;
}

// Shares one flag with setVelocity, so takeVelocityWrite cannot tell which of the two was written.
void Rigidbody::setAngularVelocity(Vec3 v) {
    angularVelocity_ = v;
    velocityWritten_ = true;
}

Vec3 Rigidbody::takePendingImpulse() {
    const Vec3 i = pendingImpulse_;
    pendingImpulse_ = Vec3(0.0f);
    return i;
}

bool Rigidbody::takeVelocityWrite() {
    const bool w = velocityWritten_;
    velocityWritten_ = false;
    return w;
}

} // namespace engine
