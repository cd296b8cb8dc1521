#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

/// Placed on buttons by the scenes; it has no effect, and its setting is kept only so the scenes load.
class ButtonLeftRightAnimation : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "ButtonLeftRightAnimation";
    static void describe(engine::ClassBuilder<ButtonLeftRightAnimation>& b);

    int invers = 0;
};
