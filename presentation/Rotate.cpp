#include "presentation/Rotate.h"

#include "engine/core/World.h"

void Rotate::describe(engine::ClassBuilder<Rotate>& b) { b.field("RotVector3", &Rotate::RotVector3); }

void Rotate::update() { transform().rotate(RotVector3 * world().time().deltaTime(), engine::Space::Self); }
