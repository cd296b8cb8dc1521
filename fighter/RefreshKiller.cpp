/*
 * Each frame scales a weapon time bar by the fighter's iAttack over iAttackMax. The parent found
 * in awake is the holder and the grandparent is the fighter; update does nothing unless both are
 * there.
 */
#include "fighter/RefreshKiller.h"

#include "engine/core/GameObject.h"
#include "fighter/Controll.h"

void RefreshKiller::describe(engine::ClassBuilder<RefreshKiller>& b) {
    b.field("hero", &RefreshKiller::hero).field("par", &RefreshKiller::par);
}

void RefreshKiller::awake() {
    engine::GameObject* holder = transform().parent();
    par = holder;
    hero = holder ? holder->transform().parent() : nullptr;
    if (holder) holder->transform().setLocalPosition(kOutOfSight);
}

void RefreshKiller::update() {
    engine::GameObject* fighter = hero.get();
    engine::GameObject* holder = par.get();
    if (!fighter || !holder) return;
    const Controll* record = record_.of(*fighter);
    if (!record || record->iAttackMax <= 0.0f) return;
    // With iAttack 3 of iAttackMax 12, f is 0.25 and the bar is 0.26 wide; the added 0.01 keeps
    // the scale above zero when f is 0.
    const float f = (1.0f / record->iAttackMax) * record->iAttack;
    transform().setLocalScale(engine::Vec3(f + 0.01f, 1.0f, 1.0f));
    holder->transform().setLocalPosition(f <= 0.0f ? kOutOfSight : fighter->transform().position());
}
