/*
 * Refreshes the broadphase boxes of non-static objects that are awake, or of all non-static ones
 * when m_forceUpdateAllAabbs is set.
 */
#include "platform/bullet/BulletWorld.h"

namespace platform {

void BulletWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (object->isStaticObject()) continue;
        if (m_forceUpdateAllAabbs || object->isActive()) updateSingleAabb(object);
    }
}

} // namespace platform
