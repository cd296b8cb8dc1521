/*
 * Reflects the 3D text's appearance and translates its wording.
 */
#include "engine/components/Text3D.h"

#include "engine/core/World.h"

namespace engine {

void Text3D::describe(ClassBuilder<Text3D>& b) {
    b.field("text", &Text3D::text)
        .field("color", &Text3D::color)
        .field("characterSize", &Text3D::characterSize)
        .field("outline", &Text3D::outline)
        .field("fadeInCrowd", &Text3D::fadeInCrowd);
}

// Overwrites the source text, so a second call would translate the translation.
void Text3D::translateTexts(const World& world) { text = world.translate(text); }

} // namespace engine
