#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/ClassBuilder.h"

#include <string>

namespace engine {

/// A text drawn in the 3D scene; its mesh renderer carries the sorting order.
class Text3D : public Component {
public:
    static constexpr std::string_view kTypeName = "Text3D";
    static void describe(ClassBuilder<Text3D>& b);

    std::string text;
    Color color = Color(1.0f);
    float characterSize = 1.0f;  ///< world units per line
    Color outline = Color(0.0f); ///< a rim around the letters; none while transparent
    bool fadeInCrowd = false;    ///< fades near the view's edge and under nearer labels (name labels)

    void translateTexts(const World& world) override;
};

} // namespace engine
