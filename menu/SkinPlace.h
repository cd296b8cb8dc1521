#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ClassBuilder.h"

#include <optional>
#include <vector>

/// The wardrobe's preview on "SkinPlace": stores the skin or hat chosen in a grid and rebuilds the
/// preview fighter, a copy of the chosen skin's template standing at this object's place. The copy's own
/// set-up puts the stored hat on it.
class SkinPlace : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "SkinPlace";
    static void describe(engine::ClassBuilder<SkinPlace>& b);

    /// The skin templates, taken from GameManager.Skins on the first frame.
    std::vector<engine::Ref<engine::GameObject>> skins;

    void start() override;

    /// A skin cell was chosen; the cell's name is the skin index.
    void RefreshSkin(engine::GameObject* btn);
    /// A hat cell was chosen; the cell's name is the hat index. The preview is rebuilt with the worn skin.
    void RefreshSkinHat(engine::GameObject* btn);
    /// Dresses the preview with skin `num`.
    void PlaceSkin(int num);

private:
    void playClick();
    /// Moves the wardrobe's mark of the worn item to the cell just chosen on that cell's screen.
    void markFitted(const engine::GameObject& btn);
    /// The cell's name read as an index; none (and a log line) when it is not a decimal number.
    std::optional<int> cellIndex(const engine::GameObject* btn);
};
