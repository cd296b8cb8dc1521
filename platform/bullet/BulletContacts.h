#pragma once

#include "engine/physics/ContactEvent.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <LinearMath/btVector3.h>

class btDispatcher;

namespace platform {

class BulletCollider;

/// Reads Bullet's contact manifolds after a step into the engine's events: one per touching pair of
/// colliders, ordered by the colliders' creation. A trigger pair is an enter on the first step of the
/// overlap and a stay on the steps after it. The buffers are kept from step to step.
class BulletContacts {
public:
    /// Room for the contact points and trigger pairs of a crowded arena, so that play does not grow them.
    static constexpr std::size_t kTouchRoom = 512;
    static constexpr std::size_t kOverlapRoom = 256;

    BulletContacts();
    void collect(btDispatcher& dispatcher, std::vector<engine::ContactEvent>& events);

private:
    struct Touch {
        BulletCollider* a; ///< the trigger, if one side is; otherwise the older collider
        BulletCollider* b;
        btScalar distance;
        btVector3 point;
        btVector3 normalOnB; ///< from a towards b
    };
    using Pair = std::pair<std::uint64_t, std::uint64_t>;

    void gather(btDispatcher& dispatcher);

    std::vector<Touch> touches_;
    std::vector<Pair> overlaps_;     ///< trigger pairs of this step, sorted
    std::vector<Pair> lastOverlaps_; ///< and of the step before
};

} // namespace platform
