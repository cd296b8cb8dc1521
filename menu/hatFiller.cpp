/*
 * Turns the manager's hat list into a list of icons and hands it to the shared grid builder, which
 * advances this object's `xx` and `yy`. With no manager or no hats it stops before building
 * anything.
 */
#include "menu/hatFiller.h"

#include "engine/core/World.h"
#include "match/GameManager.h"
#include "match/SceneContract.h"
#include "menu/OnHatIcon.h"
#include "menu/WardrobeGrid.h"

void hatFiller::describe(engine::ClassBuilder<hatFiller>& b) {
    b.field("gridElement", &hatFiller::gridElement)
        .field("gridX", &hatFiller::gridX)
        .field("GameManager", &hatFiller::GameManager)
        .field("xx", &hatFiller::xx)
        .field("yy", &hatFiller::yy);
}

void hatFiller::start() {
    engine::GameObject* holder = world().find(contract::menu::GameManager);
    GameManager = holder;
    // The leading `::` names the class, which the field of the same name hides inside this method.
    const auto* manager = holder ? holder->getComponent<::GameManager>() : nullptr;
    if (!manager || manager->Hats.empty()) return;
    std::vector<std::string> icons;
    icons.reserve(manager->Hats.size());
    for (const auto& hat : manager->Hats) {
        const engine::GameObject* model = hat.get();
        const OnHatIcon* icon = model ? model->getComponent<OnHatIcon>() : nullptr;
        // A hat lacking a model or icon still gets an entry, since skipping hat 2 would name hat
        // 3's cell "2".
        icons.push_back(icon ? icon->icon : std::string());
    }
    WardrobeGrid::fill(world(), gameObject(), gridElement.get(), gridX, xx, yy, icons);
}
