#pragma once

/// Registers the presentation helpers, so scene files can name them.
void registerPresentationTypes();
