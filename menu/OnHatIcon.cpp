/*
 * Binds the icon's name as a field and adds no behaviour.
 */
#include "menu/OnHatIcon.h"

void OnHatIcon::describe(engine::ClassBuilder<OnHatIcon>& b) { b.field("icon", &OnHatIcon::icon); }
