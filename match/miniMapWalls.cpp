#include "match/miniMapWalls.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "match/GameManager.h"
#include "match/SceneContract.h"
#include "match/miniMapPic.h"

#include <vector>

void miniMapWalls::describe(engine::ClassBuilder<miniMapWalls>& b) {
    b.field("mark", &miniMapWalls::mark).field("playerCharacter", &miniMapWalls::playerCharacter);
}

void miniMapWalls::start() {
    engine::GameObject* managerObject = world().find(contract::arena::GameManager);
    auto* manager = managerObject ? managerObject->getComponent<GameManager>() : nullptr;
    playerCharacter = manager ? manager->PlayerCharacter.get() : nullptr;
    if (!playerCharacter || !mark) return;
    // Walls never move or appear during a match: one look over the scene's objects is enough. The walls
    // are gathered first, since each mark made adds to the objects looked over.
    const int wallLayer = engine::Layers::fromName(contract::layer::Wall);
    std::vector<const engine::GameObject*> walls;
    for (const auto& object : world().objects())
        if (object && object->layer() == wallLayer && object->activeInHierarchy()) walls.push_back(object.get());
    for (const engine::GameObject* wall : walls) markWall(*wall);
}

void miniMapWalls::markWall(const engine::GameObject& wall) {
    const auto* box = wall.getComponent<engine::BoxCollider>();
    if (!box || !box->enabled() || box->isTrigger) return;
    // The box's footprint on the ground: its corners' reach along world x and z, whatever its turn.
    const engine::Quat turn = wall.transform().rotation();
    const engine::Vec3 half = box->size * wall.transform().lossyScale() * 0.5f;
    const engine::Vec3 reach = glm::abs(turn * engine::Vec3(half.x, 0, 0)) +
                               glm::abs(turn * engine::Vec3(0, half.y, 0)) +
                               glm::abs(turn * engine::Vec3(0, 0, half.z));
    const engine::Vec3 centre = wall.transform().position() + turn * (box->center * wall.transform().lossyScale());
    engine::GameObject* m = world().spawn(*mark, &gameObject());
    m->transform().setLocalPosition(engine::Vec3(centre.x, centre.z, 0.0f) * miniMapPic::kMapScale);
    m->transform().setLocalEulerAngles(engine::Vec3(0.0f));
    const float k = miniMapPic::kMapScale;
    m->transform().setLocalScale(engine::Vec3(reach.x * 2.0f * k, reach.z * 2.0f * k, 1.0f));
}

void miniMapWalls::update() {
    const engine::GameObject* player = playerCharacter.get();
    if (!player) return;
    const engine::Vec3 p = player->transform().position();
    transform().setLocalPosition(engine::Vec3(-p.x, -p.z, 0.0f) * miniMapPic::kMapScale);
}
