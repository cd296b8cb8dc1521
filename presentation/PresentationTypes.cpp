/*
 * Adds the presentation behaviours to the global type registry in one call, which has to come
 * before the loading of a scene that names them.
 */
#include "presentation/PresentationTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "presentation/ButtonClickEffect.h"
#include "presentation/ButtonLeftRightAnimation.h"
#include "presentation/ButtonZfix.h"
#include "presentation/CanvasAnchor.h"
#include "presentation/CopyMaterial.h"
#include "presentation/DragHint.h"
#include "presentation/OnTextLayer.h"
#include "presentation/Rotate.h"
#include "presentation/ScaleZfromZeroUI.h"
#include "presentation/Scenery.h"
#include "presentation/SoundButton.h"
#include "presentation/TranslateDown.h"
#include "presentation/removeRender.h"
#include "presentation/translateLanguages.h"

// A new behaviour needs its include above and a line here. ScalePulse has none because it is a
// plain function and not a behaviour.
void registerPresentationTypes() {
    // Held by reference: the entries must go into the shared registry and not into a local copy.
    auto& registry = engine::TypeRegistry::global();
    registry.ensure<OnTextLayer>();
    registry.ensure<removeRender>();
    registry.ensure<CopyMaterial>();
    registry.ensure<translateLanguages>();
    registry.ensure<TranslateDown>();
    registry.ensure<ButtonZfix>();
    registry.ensure<ButtonClickEffect>();
    registry.ensure<ScaleZfromZeroUI>();
    registry.ensure<Rotate>();
    registry.ensure<Scenery>();
    registry.ensure<DragHint>();
    registry.ensure<SoundButton>();
    registry.ensure<CanvasAnchor>();
    registry.ensure<ButtonLeftRightAnimation>();
}
