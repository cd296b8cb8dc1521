#include "menu/firstStartSettings.h"

#include "engine/core/World.h"

#include <string>

void firstStartSettings::describe(engine::ClassBuilder<firstStartSettings>&) {}

void firstStartSettings::awake() {
    engine::SettingsStore& store = world().settings();
    if (store.getInt("FirstStart") != 0) return;
    const int number = world().random().range(kNicknameLowest, kNicknameHighest + 1);
    store.setText("Nickname", "Player" + std::to_string(number));
    store.setInt("CurrentStage", 1);
    store.setInt("Skin0", 1);
    store.setInt("Level", 1);
    store.setInt("Hat0", 1);
    store.setInt("Hat3", 0);
    store.setInt("Gold", kStartGold);
    // Last, so an interrupted first start writes everything again next time.
    store.setInt("FirstStart", 1);
}

void firstStartSettings::start() {
    world().loadScene("MainMenu");
}
