#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflect/ClassBuilder.h"

/// Places its object relative to a point of the interface canvas, whatever the window's shape: an
/// anchor of (-1, 1) is the top-left corner, (0, 0) the centre, (1, 0) the middle of the right edge, and
/// the offset is counted from there in canvas units. A canvas taller than wide (a phone held upright)
/// takes the portrait placement when the object has one, and its portrait scale (a title with more room
/// upright). Objects in the world (the menu's stage picture
/// and preview fighter) give the world units a canvas unit stands for. It writes the local position every
/// frame, so it sits only on objects that nothing else moves.
class CanvasAnchor : public engine::Behaviour {
public:
    static constexpr std::string_view kTypeName = "CanvasAnchor";
    static void describe(engine::ClassBuilder<CanvasAnchor>& b);

    engine::Vec2 anchor{0.0f};
    engine::Vec3 offset{0.0f};
    /// Whether the object has a placement of its own on a portrait canvas.
    bool portrait = false;
    engine::Vec2 portraitAnchor{0.0f};
    engine::Vec3 portraitOffset{0.0f};
    /// The object's scale on a portrait canvas, 1 on a landscape one; at 1 the scale is left alone.
    float portraitScale = 1.0f;
    /// World units per canvas unit: 1 on the canvas.
    float unit = 1.0f;

    void awake() override { place(); }
    void update() override { place(); }

private:
    void place();
};
