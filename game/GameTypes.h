#pragma once

/// Registers every class the game's scenes may name: the engine's components and the behaviours of every
/// subsystem. The game's sessions and the tests that load whole scenes share this one list.
void registerGameTypes();
