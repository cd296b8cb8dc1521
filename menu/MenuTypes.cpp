/*
 * Hands the menu's behaviour types to the engine's global type registry. A new menu behaviour
 * needs its include and its own ensure line here before a scene file can name it.
 */
#include "menu/MenuTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "menu/FittedMark.h"
#include "menu/LanguageButton.h"
#include "menu/LockSkin.h"
#include "menu/Menu.h"
#include "menu/OnHatIcon.h"
#include "menu/OnRewardButtons.h"
#include "menu/SkinPlace.h"
#include "menu/firstStartSettings.h"
#include "menu/hatFiller.h"
#include "menu/loading.h"
#include "menu/rewardedWindow.h"
#include "menu/skinFiller.h"

// Has to run before a scene that names one of these types is loaded.
void registerMenuTypes() {
    // Bound by reference, so the types land in the global registry itself.
    auto& registry = engine::TypeRegistry::global();
    registry.ensure<Menu>();
    registry.ensure<firstStartSettings>();
    registry.ensure<loading>();
    registry.ensure<LockSkin>();
    registry.ensure<FittedMark>();
    registry.ensure<OnHatIcon>();
    registry.ensure<skinFiller>();
    registry.ensure<hatFiller>();
    registry.ensure<SkinPlace>();
    registry.ensure<rewardedWindow>();
    registry.ensure<OnRewardButtons>();
    registry.ensure<LanguageButton>();
}
