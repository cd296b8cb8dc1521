/*
 * Takes an air-drop box from launch to removal. SetItem stores the item and lifts the box, update
 * lowers it frame by frame, and land puts it at the stored x and z, spawns the item there and
 * schedules the box's removal. SetItem has to come before the landing, as it takes the landing
 * point from the box's position.
 */
#include "match/BoxAir.h"

#include "engine/components/Animation.h"
#include "engine/core/World.h"
#include "match/GameManager.h"
#include "match/SceneContract.h"
#include "match/miniMap.h"
#include "presentation/Rotate.h"

void BoxAir::describe(engine::ClassBuilder<BoxAir>& b) {
    b.field("item", &BoxAir::item)
        .field("parachute", &BoxAir::parachute)
        .field("box", &BoxAir::box)
        .field("shadow", &BoxAir::shadow)
        .field("scales", &BoxAir::scales)
        .field("x", &BoxAir::x)
        .field("z", &BoxAir::z);
    b.op("SetItem", &BoxAir::SetItem);
}

void BoxAir::SetItem(int num) {
    item = num;
    // The shadow stays on the ground where the box was spawned.
    if (engine::GameObject* s = shadow.get()) s->transform().setParent(nullptr, true);
    // Comes after the shadow is detached, since a child would be lifted along with the box. From
    // ground level the fall lasts 60 / 15 = 4 s, in which scales grows by 4 * 0.2 = 0.8.
    transform().translate(engine::Vec3(0, kLaunchHeight, 0));
    const engine::Vec3 at = transform().position();
    x = at.x;
    z = at.z;
}

void BoxAir::update() {
    const float dt = world().time().deltaTime();
    transform().translate(engine::Vec3(0, -dt * kFallSpeed, 0));
    scales += dt * kShadowGrowth;
    if (engine::GameObject* s = shadow.get()) s->transform().setLocalScale(engine::Vec3(scales));
    if (transform().position().y < 0) land();
}

void BoxAir::land() {
    engine::World& w = world();
    // The last step may carry the box below the ground, by up to 1.5 units in a frame of 0.1 s, so
    // the height is set back to 0 before the item spawns at this position.
    transform().setPosition(engine::Vec3(x, 0, z));
    if (engine::GameObject* crate = box.get()) {
        if (auto* spin = crate->getComponent<Rotate>()) w.destroy(spin);
        if (auto* opening = crate->getComponent<engine::Animation>()) opening->play();
    }
    engine::GameObject* released = nullptr;
    engine::GameObject* holder = w.find(contract::arena::GameManager);
    const GameManager* manager = holder ? holder->getComponent<GameManager>() : nullptr;
    const engine::GameObject* prototype = manager && item >= 0 && item < static_cast<int>(manager->Items.size())
                                              ? manager->Items[static_cast<std::size_t>(item)].get()
                                              : nullptr;
    if (prototype) {
        released = w.spawn(*prototype, transform().position(), transform().rotation());
        released->setName(prototype->name());
    } else {
        w.log().write("BoxAir: item " + std::to_string(item) +
                      " is not an entry of GameManager.Items; the box lands empty");
    }
    w.destroy(&gameObject(), kCrateLinger);
    if (engine::GameObject* s = shadow.get()) w.destroy(s);
    if (engine::GameObject* p = parachute.get()) w.destroy(p);
    // Only this behaviour goes now while the opened crate lingers, so update does not land the
    // same box again in later frames.
    w.destroy(this);
    if (released) {
        engine::GameObject* map = w.find(contract::arena::map);
        if (auto* markers = map ? map->getComponent<miniMap>() : nullptr) markers->CreateOnMap(released);
    }
}
