#pragma once

/// Registers the native bridge's behaviours, so scene files can name them.
void registerBridgeTypes();
