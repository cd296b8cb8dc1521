#pragma once

#include "engine/core/Services.h"

namespace engine {

/// Fills every empty service with an inert stand-in: no input, no sound, no native side (calls fail),
/// no network, no physics, settings in memory, no scenes.
void fillInertServices(Services& services);

} // namespace engine
