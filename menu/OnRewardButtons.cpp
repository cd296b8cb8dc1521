/*
 * Shifts its object up along its own axes, then looks for "ADS"; without it only this component is
 * destroyed, not the object.
 */
#include "menu/OnRewardButtons.h"

#include "engine/core/World.h"

void OnRewardButtons::describe(engine::ClassBuilder<OnRewardButtons>& b) { b.field("ADS", &OnRewardButtons::ADS); }

void OnRewardButtons::start() {
    transform().translate(engine::Vec3(0.0f, kOutOfView, 0.0f), engine::Space::Self);
    ADS = world().find("ADS");
    if (!ADS) world().destroy(this);
}
