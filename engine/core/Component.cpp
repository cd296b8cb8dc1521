/*
 * Reaches the transform through the owner, and calls onEnabledChanged() only when the flag really
 * changes.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    onEnabledChanged();
}

} // namespace engine
