#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

/// A one-shot respawn point: only its tag "Respawn" and its position matter. The fighter placed on it
/// consumes it.
class Respawn : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "Respawn";
    static void describe(engine::ClassBuilder<Respawn>&) {}
};
