#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/ClassBuilder.h"

namespace engine {

/// A body moved by the physics engine. Velocity and impulses set by code are handed to the physics
/// engine at its next step; the velocity it computes is written back after the step.
class Rigidbody : public Component {
public:
    static constexpr std::string_view kTypeName = "Rigidbody";
    static void describe(ClassBuilder<Rigidbody>& b);

    float mass = 1.0f;
    float drag = 0.0f; ///< linear damping per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false; ///< moved by code only, pushes others
    bool lockRotationX = false;
    bool lockRotationY = false;
    bool lockRotationZ = false;
    bool lockPositionY = false;

    Vec3 velocity() const { return velocity_; }
    void setVelocity(Vec3 v);
    Vec3 angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(Vec3 v);
    /// An instant change of momentum (mass × velocity), applied at the next physics step.
    void addImpulse(const Vec3& impulse) { pendingImpulse_ += impulse; }
    /// An instant change of velocity, whatever the mass.
    void addVelocityChange(const Vec3& dv) { setVelocity(velocity_ + dv); }

    // For the physics back end.
    Vec3 takePendingImpulse();
    bool takeVelocityWrite(); ///< true once after code set the velocity
    void syncFromPhysics(const Vec3& v, const Vec3& w) {
        velocity_ = v;
        angularVelocity_ = w;
    }

private:
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    Vec3 pendingImpulse_{0.0f};
    bool velocityWritten_ = false;
};

} // namespace engine
