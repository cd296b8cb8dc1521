#include "match/miniMapPic.h"

#include "engine/core/World.h"
#include "match/GameManager.h"
#include "match/SceneContract.h"

void miniMapPic::describe(engine::ClassBuilder<miniMapPic>& b) {
    b.field("target", &miniMapPic::target)
        .field("activate", &miniMapPic::activate)
        .field("Impostor", &miniMapPic::Impostor)
        .field("playerCharacter", &miniMapPic::playerCharacter);
}

void miniMapPic::start() {
    engine::GameObject* managerObject = world().find(contract::arena::GameManager);
    auto* manager = managerObject ? managerObject->getComponent<GameManager>() : nullptr;
    playerCharacter = manager ? manager->PlayerCharacter.get() : nullptr;
    if (!playerCharacter) removeMarker();
}

void miniMapPic::update() {
    if (!activate) return;
    engine::GameObject* tracked = target.get();
    if (!tracked) {
        world().destroy(&gameObject());
        return;
    }
    engine::GameObject* player = playerCharacter.get();
    if (!player) {
        // Without the player's fighter the map has no centre.
        removeMarker();
        return;
    }
    engine::Vec3 d = (tracked->transform().position() - player->transform().position()) * kMapScale;
    // Out of range on x pushes the marker up the panel; that puts it out on y too, so it goes up twice.
    if (d.x > kVisibleHalf || d.x < -kVisibleHalf) d.z += kHiddenOffset;
    if (d.z > kVisibleHalf || d.z < -kVisibleHalf) d.z += kHiddenOffset;
    transform().setLocalPosition(engine::Vec3(d.x, d.z, 0.0f));
    if (Impostor && !record_.of(*tracked)) world().destroy(&gameObject());
}

void miniMapPic::removeMarker() {
    world().destroy(&gameObject());
    activate = false;
}
