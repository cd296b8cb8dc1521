/*
 * Enters the match's behaviour types in the global type registry in one call. A new match
 * behaviour needs its header and its own line here, and the call must come before a scene naming
 * it loads.
 */
#include "match/MatchTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "match/BoxAir.h"
#include "match/GameManager.h"
#include "match/ItemBadge.h"
#include "match/Respawn.h"
#include "match/miniMap.h"
#include "match/miniMapPic.h"
#include "match/miniMapWalls.h"
#include "match/placePlaneMenu.h"
#include "match/textInfo.h"

void registerMatchTypes() {
    auto& registry = engine::TypeRegistry::global();
    registry.ensure<GameManager>();
    registry.ensure<Respawn>();
    registry.ensure<BoxAir>();
    registry.ensure<ItemBadge>();
    registry.ensure<placePlaneMenu>();
    registry.ensure<miniMap>();
    registry.ensure<miniMapPic>();
    registry.ensure<miniMapWalls>();
    registry.ensure<textInfo>();
}
