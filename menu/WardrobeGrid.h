#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
class World;
} // namespace engine

/// The grid both wardrobe screens build: one cell per template, named by its index, in rows of `gridX`
/// from left to right and rows going down, 100 units apart after correcting for the screen's scale.
class WardrobeGrid {
public:
    WardrobeGrid() = delete;

    static constexpr float kCellStep = 100.0f;

    /// Adds a copy of `element` to `screen` for every icon, carrying on from column `xx` and row `yy`
    /// (both advanced). The cell's "skin_ico" children show the icon. Without a cell template nothing is
    /// built and the log says so.
    static void fill(engine::World& world, engine::GameObject& screen, const engine::GameObject* element, int gridX,
                     int& xx, int& yy, const std::vector<std::string>& icons);
};
