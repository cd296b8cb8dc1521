#include "engine/components/TextLabel.h"

namespace engine {

void TextLabel::describe(ClassBuilder<TextLabel>& b) {
    b.field("text", &TextLabel::text).field("color", &TextLabel::color).field("fontSize", &TextLabel::fontSize);
}

} // namespace engine
