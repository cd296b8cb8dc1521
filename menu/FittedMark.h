#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

/// The mark over the wardrobe cell of the skin or hat the player wears: its image shows only on that cell.
/// The cell's name is the skin or hat index, as for `LockSkin`.
class FittedMark : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "FittedMark";
    static void describe(engine::ClassBuilder<FittedMark>& b);

    bool skin = false;
    bool hat = false;

    void start() override;
    /// Shows the mark when the stored choice of its family is its cell.
    void CheckFitted();
    /// Checks the mark of every cell of a wardrobe screen, after the choice changed.
    static void checkCells(engine::GameObject& screen);
};
