/*
 * Reflects the sprite's tint, picture, world size and sorting order, so content can set them.
 */
#include "engine/components/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::describe(ClassBuilder<SpriteRenderer>& b) {
    b.field("color", &SpriteRenderer::color)
        .field("sprite", &SpriteRenderer::sprite)
        .field("size", &SpriteRenderer::size)
        .field("sortingOrder", &SpriteRenderer::sortingOrder);
}

} // namespace engine
