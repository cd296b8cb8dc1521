/*
 * Widens a cooldown bar as ad_temp nears attackDelay. The holder is the parent and the fighter the
 * grandparent, both taken in awake.
 */
#include "fighter/RefreshSlash.h"

#include "engine/core/GameObject.h"
#include "fighter/Controll.h"
#include "fighter/RefreshKiller.h"

void RefreshSlash::describe(engine::ClassBuilder<RefreshSlash>& b) {
    b.field("hero", &RefreshSlash::hero).field("par", &RefreshSlash::par);
}

void RefreshSlash::awake() {
    engine::GameObject* holder = transform().parent();
    par = holder;
    hero = holder ? holder->transform().parent() : nullptr;
}

void RefreshSlash::update() {
    engine::GameObject* fighter = hero.get();
    engine::GameObject* holder = par.get();
    if (!fighter || !holder) return;
    const Controll* record = record_.of(*fighter);
    // A template without a cooldown would scale the bar by a division by zero.
    if (!record || record->attackDelay <= 0.0f) return;
    // With attackDelay 2 and ad_temp 0.5 the bar is a quarter wide; from ad_temp 2 on, f reaches 1
    // and the holder goes out of sight instead of following the fighter.
    const float f = (1.0f / record->attackDelay) * record->ad_temp;
    transform().setLocalScale(engine::Vec3(f, 1.0f, 1.0f));
    holder->transform().setLocalPosition(f >= 1.0f ? RefreshKiller::kOutOfSight : fighter->transform().position());
}
