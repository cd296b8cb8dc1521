#include "match/MatchTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "match/miniMap.h"
#include "match/miniMapPic.h"
#include "match/textInfo.h"

void registerMatchTypes() {
    auto& registry = engine::TypeRegistry::global();
    registry.ensure<miniMap>();
    registry.ensure<miniMapPic>();
    registry.ensure<textInfo>();
}
