#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The named layers of scene objects (0 to 31). "Wall" holds the arenas' walls.
class Layers {
public:
    static constexpr int kCount = 32;
    /// The layer's number, or -1 for a name that is no layer.
    static int fromName(std::string_view name);
    /// The layer's name, or empty for an unnamed number.
    static std::string name(int layer);
    static std::uint32_t mask(int layer) { return layer >= 0 && layer < kCount ? (1u << layer) : 0u; }
    static constexpr std::uint32_t kAll = 0xffffffffu;
};

} // namespace engine
