#include "menu/MenuTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "menu/Menu.h"
#include "menu/firstStartSettings.h"
#include "menu/loading.h"

void registerMenuTypes() {
    auto& registry = engine::TypeRegistry::global();
    registry.ensure<Menu>();
    registry.ensure<firstStartSettings>();
    registry.ensure<loading>();
}
