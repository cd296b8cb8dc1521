/*
 * Copies the cell template once per icon and lays the copies out row by row on a screen. The
 * caller owns the column and row counters, so a later call with the same pair continues the
 * layout, while cell names restart at 0 because they are positions in `icons`.
 */
#include "menu/WardrobeGrid.h"

#include "engine/components/Image.h"
#include "engine/core/World.h"
#include "match/SceneContract.h"

void WardrobeGrid::fill(engine::World& world, engine::GameObject& screen, const engine::GameObject* element, int gridX,
                        int& xx, int& yy, const std::vector<std::string>& icons) {
    if (!element) {
        world.log().write("Wardrobe grid on \"" + screen.name() + "\" has no cell template: no cells built");
        return;
    }
    const engine::Transform& pattern = element->transform();
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // Wrapping before placing leaves `xx` equal to `gridX` after a full row: with `gridX` 3,
        // icon 3 finds `xx` at 3 and opens the next row at column 0.
        if (xx > gridX - 1) {
            xx = 0;
            ++yy;
        }
        engine::GameObject* cell = world.spawn(*element, pattern.position(), pattern.rotation());
        cell->setName(std::to_string(i));
        engine::Transform& t = cell->transform();
        t.setParent(&screen, true);
        // Must be read before the pattern's local scale is restored below; after that the ratio
        // would be 1 and the spacing would ignore the screen's scale.
        const float r = pattern.localScale().x / t.localScale().x;
        t.setPosition(t.position() + engine::Vec3(r * kCellStep * static_cast<float>(xx),
                                                  r * -kCellStep * static_cast<float>(yy), 0.0f));
        t.setLocalScale(pattern.localScale());
        for (engine::GameObject* child : t.children())
            if (child->name() == contract::cell::skin_ico)
                if (auto* image = child->getComponent<engine::Image>()) image->sprite = icons[i];
        ++xx;
    }
}
