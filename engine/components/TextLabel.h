/*
 * Declares a label whose look is plain reflected data and whose one behaviour is translating its
 * text.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/ClassBuilder.h"

#include <string>

namespace engine {

/// A user-interface text label.
class TextLabel : public Component {
public:
    static constexpr std::string_view kTypeName = "TextLabel";
    static void describe(ClassBuilder<TextLabel>& b);

    std::string text;
    Color color = Color(1.0f);
    float fontSize = 32.0f; ///< reference-canvas pixels

    // Replaces text in place; the untranslated wording is not kept.
    void translateTexts(const World& world) override;
};

} // namespace engine
