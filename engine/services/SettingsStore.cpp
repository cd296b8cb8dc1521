/*
 * Keeps a depth count: begin, begin, commit, commit calls beginWrites once at 0 and commitWrites
 * once on the return to 0.
 */
#include "engine/services/SettingsStore.h"

namespace engine {

void SettingsStore::begin() {
    if (depth_ == 0) beginWrites();
    ++depth_;
}

void SettingsStore::commit() {
    if (depth_ == 0) throw std::logic_error("settings: commit without a step begun");
    if (--depth_ == 0) commitWrites();
}

void SettingsStore::rollback() noexcept {
    if (depth_ == 0) return;
    depth_ = 0;
    rollbackWrites();
}

} // namespace engine
