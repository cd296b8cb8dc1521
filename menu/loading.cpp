/*
 * Moves on from the loading scene and requests the advertisement in the same frame; the request is
 * made whether or not a scene load was asked for.
 */
#include "menu/loading.h"

#include "bridge/AD.h"
#include "bridge/AdvertisingSystem.h"
#include "bridge/NativePlacements.h"
#include "engine/core/World.h"
#include "match/SceneContract.h"

void loading::describe(engine::ClassBuilder<loading>&) {}

void loading::start() {
    const auto& list = world().scenes().buildList();
    const auto next = static_cast<std::size_t>(contract::scene::firstStartBuildIndex);
    // The size test guards the lookup; a list too short for that position goes to the else branch,
    // which still asks for the load.
    if (next < list.size() && list[next] == world().activeScene()) {
        // Loading itself again would never leave the loading scene.
        world().log().write("loading: the scene at build position 1 is the loading scene itself");
    } else {
        world().loadScene(contract::scene::firstStartBuildIndex);
    }
    AdvertisingSystem::IS_NATIVE_ANDROID(world(), AD::Native, placement::Loading, {});
}
