#pragma once

#include <cstdint>

namespace engine {

/// Identity of a scene object or component: a slot index and the slot's generation. Index 0 means none.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool isNone() const { return index == 0; }
    /// Index and generation in one number, for keeping an object's memory in sorted lists and maps.
    std::uint64_t packed() const { return (static_cast<std::uint64_t>(generation) << 32) | index; }
    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

} // namespace engine
