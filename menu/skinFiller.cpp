/*
 * Collects one icon per fighter template, in list order, and lets the shared grid builder create
 * the cells under this object. The manager is looked up by name when start runs, so it has to
 * exist in the scene by then; otherwise the grid stays empty.
 */
#include "menu/skinFiller.h"

#include "engine/core/World.h"
#include "fighter/Controll.h"
#include "match/GameManager.h"
#include "match/SceneContract.h"
#include "menu/WardrobeGrid.h"

void skinFiller::describe(engine::ClassBuilder<skinFiller>& b) {
    b.field("gridElement", &skinFiller::gridElement)
        .field("gridX", &skinFiller::gridX)
        .field("GameManager", &skinFiller::GameManager)
        .field("xx", &skinFiller::xx)
        .field("yy", &skinFiller::yy);
}

void skinFiller::start() {
    engine::GameObject* holder = world().find(contract::menu::GameManager);
    GameManager = holder;
    const auto* manager = holder ? holder->getComponent<::GameManager>() : nullptr;
    if (!manager || manager->Skins.empty()) return;
    std::vector<std::string> icons;
    icons.reserve(manager->Skins.size());
    for (const auto& fighter : manager->Skins) {
        const engine::GameObject* model = fighter.get();
        const Controll* record = model ? model->getComponent<Controll>() : nullptr;
        // The empty text keeps `icons` as long as `Skins`, so a cell's name stays a valid index
        // into that list: if template 1 has no record, template 2 still gets cell "2".
        icons.push_back(record ? record->Icon : std::string());
    }
    WardrobeGrid::fill(world(), gameObject(), gridElement.get(), gridX, xx, yy, icons);
}
