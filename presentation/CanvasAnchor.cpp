/*
 * Recomputes the object's placement from the canvas size on each call, so a resized or turned
 * window is followed without any event.
 */
#include "presentation/CanvasAnchor.h"

#include "engine/core/World.h"

void CanvasAnchor::describe(engine::ClassBuilder<CanvasAnchor>& b) {
    b.field("anchor", &CanvasAnchor::anchor)
        .field("offset", &CanvasAnchor::offset)
        .field("portrait", &CanvasAnchor::portrait)
        .field("portraitAnchor", &CanvasAnchor::portraitAnchor)
        .field("portraitOffset", &CanvasAnchor::portraitOffset)
        .field("portraitScale", &CanvasAnchor::portraitScale)
        .field("unit", &CanvasAnchor::unit);
}

void CanvasAnchor::place() {
    const engine::Vec2 size = world().canvasSize();
    const bool upright = portrait && size.y > size.x;
    // Half the size turns an anchor into a distance from the centre: on an 800 by 600 canvas (-1,
    // 1) gives (-400, 300).
    const engine::Vec2 at = (upright ? portraitAnchor : anchor) * size * 0.5f;
    const engine::Vec3 from = upright ? portraitOffset : offset;
    // The unit scales x and y only; the offset's z is used as it stands.
    transform().setLocalPosition((engine::Vec3(at, 0.0f) + from) * engine::Vec3(unit, unit, 1.0f));
    if (portraitScale != 1.0f) transform().setLocalScale(engine::Vec3(upright ? portraitScale : 1.0f));
}
