#include "menu/MenuTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "menu/Menu.h"

void registerMenuTypes() {
    auto& registry = engine::TypeRegistry::global();
    registry.ensure<Menu>();
}
