/*
 * Exposes the one setting to scene data and does nothing else.
 */
#include "presentation/ButtonLeftRightAnimation.h"

void ButtonLeftRightAnimation::describe(engine::ClassBuilder<ButtonLeftRightAnimation>& b) {
    b.field("invers", &ButtonLeftRightAnimation::invers);
}
