#include "presentation/PresentationTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "presentation/CopyMaterial.h"
#include "presentation/OnTextLayer.h"
#include "presentation/removeRender.h"
#include "presentation/translateLanguages.h"

void registerPresentationTypes() {
    auto& registry = engine::TypeRegistry::global();
    registry.ensure<OnTextLayer>();
    registry.ensure<removeRender>();
    registry.ensure<CopyMaterial>();
    registry.ensure<translateLanguages>();
}
