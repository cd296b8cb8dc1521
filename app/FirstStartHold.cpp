/*
 * Calls setActive(false) only on roots that are active and not persistent, never on a child
 * directly.
 */
#include "app/FirstStartHold.h"

#include "engine/core/World.h"

namespace app {

void holdFirstStart(engine::World& world) {
    for (const auto& o : world.objects())
        if (!o->transform().parent() && !o->isPersistent() && o->activeSelf()) o->setActive(false);
}

} // namespace app
