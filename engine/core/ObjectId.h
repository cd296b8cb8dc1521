#pragma once

#include <cstdint>

namespace engine {

/// Identity of a scene object or component: a slot index and the slot's generation. Index 0 means none.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool isNone() const { return index == 0; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

} // namespace engine
