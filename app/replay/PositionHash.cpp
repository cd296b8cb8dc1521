/*
 * Hashes the raw coordinates of the tagged objects in the order the world lists them, so the same
 * positions in another order give another hash.
 */
#include "app/replay/PositionHash.h"

#include "app/Fnv1a.h"
#include "engine/core/World.h"
#include "match/SceneContract.h"

namespace app {

std::string PositionHash::take() {
    world_.findWithTag(contract::tag::Player, fighters_);
    Fnv1a hash;
    for (const engine::GameObject* fighter : fighters_) {
        const engine::Vec3 p = fighter->transform().position();
        // Copied out so that only the three floats are hashed, whatever the layout of Vec3.
        const float xyz[3] = {p.x, p.y, p.z};
        hash.add(xyz, sizeof xyz);
    }
    return hash.hex();
}

} // namespace app
