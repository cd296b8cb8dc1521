#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

/// In the first-start scene: writes the first-start values once, while its scene is being created, and
/// loads the main menu on its first frame.
class firstStartSettings : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "firstStartSettings";
    static void describe(engine::ClassBuilder<firstStartSettings>& b);

    void awake() override;
    void start() override;
};
