/*
 * Seeds the stored settings in awake and leaves for the main menu in start, so the menu finds the
 * values in place. The scene change does not depend on what awake did: a returning player skips
 * the writes and still moves on.
 */
#include "menu/firstStartSettings.h"

#include "engine/core/World.h"
#include "match/SceneContract.h"
#include "menu/StoredKeys.h"

#include <string>

void firstStartSettings::describe(engine::ClassBuilder<firstStartSettings>&) {}

void firstStartSettings::awake() {
    engine::SettingsStore& store = world().settings();
    namespace first = keys::firstStart;
    if (store.getInt(keys::FirstStart) != 0) return;
    // The first-start values are one step, so a first start cut short writes them all again next time.
    engine::SettingsStep step(store);
    // The upper bound of `range` is exclusive, so 9998 + 1 keeps 9998 reachable and names run from
    // Player1111 to Player9998.
    const int number = world().random().range(first::nicknameMin, first::nicknameMax + 1);
    store.setText(keys::Nickname, first::nicknamePrefix + std::to_string(number));
    store.setInt(keys::CurrentStage, first::CurrentStage);
    store.setInt(keys::skin(0), first::Skin0);
    store.setInt(keys::Level, first::Level);
    store.setInt(keys::hat(0), first::Hat0);
    store.setInt(keys::hat(3), first::Hat3);
    store.setInt(keys::Gold, first::Gold);
    store.setInt(keys::FirstStart, first::FirstStart);
    step.commit();
}

void firstStartSettings::start() { world().loadScene(contract::scene::MainMenu); }
