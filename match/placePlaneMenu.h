#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

#include <string>

/// A row of the results table: hidden aside until it is filled with a place, a nickname and kills.
class placePlaneMenu : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "placePlaneMenu";
    static void describe(engine::ClassBuilder<placePlaneMenu>& b);

    /// A row waits this far along its own right axis until it is filled.
    static constexpr float kAway = 99999.0f;

    void start() override;

    /// Fills the row and brings it back; the player's row (not `bot`) gets a black background.
    void SetPlayerText(int place, const std::string& nickname, int kills, bool bot);
};
