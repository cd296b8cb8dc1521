/*
 * Reads use find instead of operator[], so asking for an absent key gives 0 or an empty text
 * without creating an entry.
 */
#include "engine/services/MemorySettingsStore.h"

#include <utility>

namespace engine {

int MemorySettingsStore::getInt(const std::string& key) {
    auto it = entries_.ints.find(key);
    return it == entries_.ints.end() ? 0 : it->second;
}

std::string MemorySettingsStore::getText(const std::string& key) {
    auto it = entries_.texts.find(key);
    return it == entries_.texts.end() ? std::string() : it->second;
}

void MemorySettingsStore::rollbackWrites() noexcept {
    // With no copy held, the entries stay untouched.
    if (before_) entries_ = std::move(*before_);
    before_.reset();
}

} // namespace engine
