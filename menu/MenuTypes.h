#pragma once

/// Registers the menu's behaviours, so scene files can name them.
void registerMenuTypes();
