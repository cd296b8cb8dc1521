/*
 * Runs the type registration of the engine and then of each game subsystem, so that one call
 * covers them all.
 */
#include "game/GameTypes.h"

#include "bridge/BridgeTypes.h"
#include "engine/components/EngineTypes.h"
#include "fighter/FighterTypes.h"
#include "match/MatchTypes.h"
#include "menu/MenuTypes.h"
#include "presentation/PresentationTypes.h"

void registerGameTypes() {
    engine::registerEngineTypes();
    registerBridgeTypes();
    registerPresentationTypes();
    registerMatchTypes();
    registerMenuTypes();
    registerFighterTypes();
}
