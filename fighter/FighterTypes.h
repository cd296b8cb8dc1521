#pragma once

/// Registers the fighter's behaviours for the loader, the bindings and the driver.
void registerFighterTypes();
