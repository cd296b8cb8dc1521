#pragma once

#include <btBulletDynamicsCommon.h>

namespace platform {

/// Bullet's world with one change to its step: the bounding boxes of static collision objects (still
/// scenery and triggers) are left out of the per-step update. The back end updates such an object's box
/// itself whenever it moves or changes shape, so a wall or an idle item's trigger that stays where it is
/// costs nothing per step, and the broadphase moves it to its tree of still objects.
class BulletWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void updateAabbs() override;
};

} // namespace platform
