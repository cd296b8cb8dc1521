#pragma once

namespace presentation {

/// Where a pulse step turned its direction.
enum class PulseTurn { None, AtLower, AtUpper };

/// One frame of a breathing scale value: with `shrinking` non-zero the value falls by `delta` and turns to
/// growth once below `lower`; otherwise it rises by `delta` and turns to shrinking once above `upper`.
/// The direction flag is written as 0 (grow) or 1 (shrink).
PulseTurn stepPulse(float& value, int& shrinking, float lower, float upper, float delta);

} // namespace presentation
