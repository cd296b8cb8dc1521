#include "engine/services/MemorySettingsStore.h"

namespace engine {

int MemorySettingsStore::getInt(const std::string& key) {
    auto it = ints_.find(key);
    return it == ints_.end() ? 0 : it->second;
}

std::string MemorySettingsStore::getText(const std::string& key) {
    auto it = texts_.find(key);
    return it == texts_.end() ? std::string() : it->second;
}

} // namespace engine
