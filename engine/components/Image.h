#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/ClassBuilder.h"

#include <string>

namespace engine {

/// A user-interface picture: a sprite (a picture file of the content) tinted by a colour.
class Image : public Component {
public:
    static constexpr std::string_view kTypeName = "Image";
    static void describe(ClassBuilder<Image>& b);

    Color color = Color(1.0f);
    std::string sprite;        ///< picture name; empty: a plain rectangle
    Vec2 size = Vec2(100.0f);  ///< reference-canvas pixels
    bool clipChildren = false; ///< what its children draw is cut at its rectangle (a map, a window onto more)
};

} // namespace engine
