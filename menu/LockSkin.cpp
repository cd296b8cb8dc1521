/*
 * Reads from the settings whether the parent cell is owned, sets the cell's button to match and
 * removes the lock object once it is.
 */
#include "menu/LockSkin.h"

#include "engine/components/Button.h"
#include "engine/core/World.h"

void LockSkin::describe(engine::ClassBuilder<LockSkin>& b) {
    b.field("skin", &LockSkin::skin).field("hat", &LockSkin::hat).op("CheckLock", &LockSkin::CheckLock);
}

void LockSkin::start() { CheckLock(); }

void LockSkin::CheckLock() {
    if (skin) check("Skin");
    if (hat) check("Hat");
}

void LockSkin::check(const char* family) {
    engine::GameObject* cell = transform().parent();
    if (!cell) return;
    // The key joins family and cell name, as in "Skin3"; any stored value but 1 counts as locked.
    const bool owned = world().settings().getInt(family + cell->name()) == 1;
    if (auto* button = cell->getComponent<engine::Button>()) button->interactable = owned;
    if (owned) world().destroy(&gameObject());
}
