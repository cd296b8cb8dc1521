#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

/// Builds the skin grid on "skinScreen" on its first frame: one cell per fighter template of
/// GameManager.Skins, showing the template's icon.
class skinFiller : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "skinFiller";
    static void describe(engine::ClassBuilder<skinFiller>& b);

    /// The cell template.
    engine::Ref<engine::GameObject> gridElement;
    /// Cells per row.
    int gridX = 0;
    /// The object "GameManager", found on the first frame.
    engine::Ref<engine::GameObject> GameManager;
    /// Column and row of the next cell.
    int xx = 0;
    int yy = 0;

    void start() override;
};
