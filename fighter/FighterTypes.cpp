/*
 * Enters the fighter's behaviours in the global type registry, one ensure call per type, so a new
 * behaviour that should be registered along with them needs its own line here.
 */
#include "fighter/FighterTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "fighter/CameraMovement.h"
#include "fighter/Controll.h"
#include "fighter/NameMoveToHero.h"
#include "fighter/OnOtherWeapon.h"
#include "fighter/RefreshKiller.h"
#include "fighter/RefreshSlash.h"

void registerFighterTypes() {
    auto& registry = engine::TypeRegistry::global();
    registry.ensure<Controll>();
    registry.ensure<OnOtherWeapon>();
    registry.ensure<RefreshKiller>();
    registry.ensure<RefreshSlash>();
    registry.ensure<CameraMovement>();
    registry.ensure<NameMoveToHero>();
}
