/*
 * Reflects the label's text, colour and font size, and replaces the text with the world's
 * translation.
 */
#include "engine/components/TextLabel.h"

#include "engine/core/World.h"

namespace engine {

void TextLabel::describe(ClassBuilder<TextLabel>& b) {
    b.field("text", &TextLabel::text).field("color", &TextLabel::color).field("fontSize", &TextLabel::fontSize);
}

void TextLabel::translateTexts(const World& world) { text = world.translate(text); }

} // namespace engine
