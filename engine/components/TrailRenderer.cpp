/*
 * Reflects the trail's emitting switch, colour and point lifetime for content files.
 */
#include "engine/components/TrailRenderer.h"

namespace engine {

void TrailRenderer::describe(ClassBuilder<TrailRenderer>& b) {
    b.field("emitting", &TrailRenderer::emitting)
        .field("color", &TrailRenderer::color)
        .field("time", &TrailRenderer::time);
}

} // namespace engine
