#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

#include <string>

/// The icon a hat template shows in the hat grid. It does nothing on its own.
class OnHatIcon : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "OnHatIcon";
    static void describe(engine::ClassBuilder<OnHatIcon>& b);

    std::string icon;
};
