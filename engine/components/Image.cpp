/*
 * Reflects the picture's tint, sprite, size and child clipping for content files.
 */
#include "engine/components/Image.h"

namespace engine {

void Image::describe(ClassBuilder<Image>& b) {
    b.field("color", &Image::color)
        .field("sprite", &Image::sprite)
        .field("size", &Image::size)
        .field("clipChildren", &Image::clipChildren);
}

} // namespace engine
