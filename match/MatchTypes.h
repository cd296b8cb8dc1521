#pragma once

/// Registers the match's behaviours, so scene files can name them.
void registerMatchTypes();
