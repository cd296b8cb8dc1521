#pragma once

namespace engine {

/// Registers every component class of the engine, so scene files can name them.
void registerEngineTypes();

} // namespace engine
