/*
 * Moves a value to and fro between two bounds for callers that keep the value and its direction
 * themselves.
 */
#include "presentation/ScalePulse.h"

namespace presentation {

PulseTurn stepPulse(float& value, int& shrinking, float lower, float upper, float delta) {
    if (shrinking != 0) {
        value -= delta;
        // The value is not clamped, so it can pass a bound by up to one delta; landing exactly on
        // the bound does not turn it.
        if (value < lower) {
            shrinking = 0;
            return PulseTurn::AtLower;
        }
        return PulseTurn::None;
    }
    value += delta;
    if (value > upper) {
        shrinking = 1;
        return PulseTurn::AtUpper;
    }
    return PulseTurn::None;
}

} // namespace presentation
