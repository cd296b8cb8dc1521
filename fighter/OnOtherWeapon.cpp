/*
 * Passes contacts of a held gun's trigger on to the fighter holding it, found once in start() by
 * climbing the hierarchy.
 */
#include "fighter/OnOtherWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "fighter/Controll.h"

void OnOtherWeapon::describe(engine::ClassBuilder<OnOtherWeapon>& b) { b.field("Hero", &OnOtherWeapon::Hero); }

void OnOtherWeapon::start() {
    engine::GameObject* level = &gameObject();
    // If the hierarchy ends before four levels are climbed, Hero becomes null and onTriggerEnter()
    // ignores contacts.
    for (int i = 0; i < kLevelsToHero && level; ++i) level = level->transform().parent();
    Hero = level;
}

void OnOtherWeapon::onTriggerEnter(engine::Collider& other) {
    engine::GameObject* hero = Hero.get();
    if (!hero) return;
    if (auto* fighter = hero->getComponent<Controll>()) fighter->CollisionDo(&other.gameObject());
}
