/*
 * Maps layer names to numbers and back by scanning one small constant table, so both directions
 * agree.
 */
#include "engine/physics/Layers.h"

#include <array>

namespace engine {

namespace {
struct Named {
    int layer;
    std::string_view name;
};
// Numbers left out, such as 3, 6 and 7, give an empty name; "Wall" gives 8, whose mask is 256.
constexpr std::array kLayers{
    Named{0, "Default"},  Named{1, "TransparentFX"}, Named{2, "Ignore Raycast"}, Named{4, "Water"},
    Named{5, "UI"},       Named{8, "Wall"},          Named{9, "Fighter"},        Named{10, "Item"},
    Named{11, "Minimap"}, Named{12, "Ground"},
};
} // namespace

int Layers::fromName(std::string_view name) {
    for (const auto& l : kLayers)
        if (l.name == name) return l.layer;
    return -1;
}

std::string Layers::name(int layer) {
    for (const auto& l : kLayers)
        if (l.layer == layer) return std::string(l.name);
    return {};
}

} // namespace engine
