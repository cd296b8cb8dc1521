#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/ClassBuilder.h"

#include <string>

namespace engine {

/// A sprite drawn in the 3D scene, lying in the object's XZ plane.
class SpriteRenderer : public Component {
public:
    static constexpr std::string_view kTypeName = "SpriteRenderer";
    static void describe(ClassBuilder<SpriteRenderer>& b);

    Color color = Color(1.0f);
    std::string sprite;
    Vec2 size = Vec2(1.0f); ///< world units
    int sortingOrder = 0;
};

} // namespace engine
