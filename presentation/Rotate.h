#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

/// Spins its object about its own axes at a constant rate of game time.
class Rotate : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "Rotate";
    static void describe(engine::ClassBuilder<Rotate>& b);

    /// Degrees per second about the object's own x, y and z axes.
    engine::Vec3 RotVector3{0.0f};

    void update() override;

private:
    // The last frame's turn and the angles it was made from: at a steady frame time and rate every frame
    // turns by the same quaternion, so it is made once instead of from three angles every frame.
    engine::Vec3 turnAngles_{0.0f};
    engine::Quat turn_{1.0f, 0.0f, 0.0f, 0.0f};
};
