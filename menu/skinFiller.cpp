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
    GameManager = world().find(contract::menu::GameManager);
    const auto* manager = GameManager ? GameManager->getComponent<::GameManager>() : nullptr;
    if (!manager || manager->Skins.empty()) return;
    std::vector<std::string> icons;
    icons.reserve(manager->Skins.size());
    for (const auto& fighter : manager->Skins) {
        const Controll* record = fighter ? fighter->getComponent<Controll>() : nullptr;
        icons.push_back(record ? record->Icon : std::string());
    }
    WardrobeGrid::fill(world(), gameObject(), gridElement.get(), gridX, xx, yy, icons);
}
