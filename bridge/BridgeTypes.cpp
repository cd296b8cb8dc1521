/*
 * Enters the four bridge behaviours into the global type registry; a further behaviour needs its
 * own line here to be registered with them.
 */
#include "bridge/BridgeTypes.h"

#include "bridge/ADEvent.h"
#include "bridge/AdAndroidMessage.h"
#include "bridge/AdShowIcon.h"
#include "bridge/CheckInternet.h"
#include "engine/reflect/TypeRegistry.h"

void registerBridgeTypes() {
    auto& registry = engine::TypeRegistry::global();
    registry.ensure<AdAndroidMessage>();
    registry.ensure<ADEvent>();
    registry.ensure<AdShowIcon>();
    registry.ensure<CheckInternet>();
}
