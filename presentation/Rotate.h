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
};
