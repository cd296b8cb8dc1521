#include "platform/gl/CanvasRenderer.h"

#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/InputField.h"
#include "engine/components/TextLabel.h"

#include <algorithm>
#include <cmath>

namespace platform {

CanvasRenderer::CanvasRenderer(QuadBatch& batch, TextDrawer& text, TextureCache& textures)
    : batch_(&batch), text_(&text), textures_(&textures) {}

void CanvasRenderer::begin(const CanvasLayout& layout) {
    scale_ = layout.scale();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    batch_->begin(layout.projection());
}

void CanvasRenderer::end() { batch_->flush(); }

int CanvasRenderer::rasterSize(float fontSize) const {
    // Glyphs are rendered at the size they take on the screen, so text stays sharp at any window size.
    return std::clamp(static_cast<int>(std::lround(fontSize * scale_)), 4, 200);
}

void CanvasRenderer::rect(engine::Vec2 centre, engine::Vec2 size, const engine::Color& color) {
    batch_->texture(textures_->white());
    batch_->rect(centre, size, color);
}

void CanvasRenderer::picture(const std::string& sprite, engine::Vec2 centre, engine::Vec2 size,
                             const engine::Color& color) {
    batch_->texture(textures_->get(sprite));
    batch_->rect(centre, size, color);
}

void CanvasRenderer::text(std::string_view text, engine::Vec2 centre, float fontSize, const engine::Color& color) {
    if (text.empty() || fontSize <= 0.0f || color.a <= 0.0f) return;
    const int pixels = rasterSize(fontSize);
    TextDrawer::Placement where{
        engine::Vec3(centre, 0.0f), {1, 0, 0}, {0, 1, 0}, fontSize / static_cast<float>(pixels)};
    text_->draw(*batch_, text, pixels, where, color);
}

engine::Vec2 CanvasRenderer::measure(std::string_view text, float fontSize) {
    const int pixels = rasterSize(fontSize);
    return text_->measure(text, pixels) * (fontSize / static_cast<float>(pixels));
}

void CanvasRenderer::focusFrame(engine::Vec2 centre, engine::Vec2 size) {
    constexpr float kGap = 5.0f, kWidth = 5.0f;
    const engine::Color colour(1.0f, 0.85f, 0.2f, 1.0f);
    const engine::Vec2 outer = size * 0.5f + kGap + kWidth / 2;
    rect(centre + engine::Vec2(0, outer.y), {outer.x * 2 + kWidth, kWidth}, colour);
    rect(centre - engine::Vec2(0, outer.y), {outer.x * 2 + kWidth, kWidth}, colour);
    rect(centre + engine::Vec2(outer.x, 0), {kWidth, outer.y * 2 + kWidth}, colour);
    rect(centre - engine::Vec2(outer.x, 0), {kWidth, outer.y * 2 + kWidth}, colour);
}

void CanvasRenderer::pencil(engine::Vec2 centre, float height) {
    // A diagonal of overlapping squares from the tip up to the right: dark tip, yellow body, pink end.
    constexpr int kSteps = 7;
    const float step = height / kSteps;
    for (int i = 0; i < kSteps; ++i) {
        const engine::Color colour = i == 0            ? engine::Color(0.15f, 0.15f, 0.18f, 1.0f)
                                     : i == kSteps - 1 ? engine::Color(0.95f, 0.55f, 0.6f, 1.0f)
                                                       : engine::Color(0.95f, 0.7f, 0.15f, 1.0f);
        const float along = (i - (kSteps - 1) / 2.0f) * step;
        rect(centre + engine::Vec2(along, along), engine::Vec2(step * 1.8f), colour);
    }
}

void CanvasRenderer::elements(const CanvasElements& elements, const Interaction& interaction) {
    for (const CanvasElement& e : elements.elements()) {
        const engine::Vec2 size = e.size();
        if (e.image) {
            engine::Color color = e.image->color;
            // A pressed button darkens and sinks a little.
            const bool pressed = e.button && e.object == interaction.pressed;
            if (pressed) color = engine::Color(engine::Vec3(color) * 0.7f, color.a);
            if (e.button && !e.button->interactable) color = engine::Color(engine::Vec3(color) * 0.6f, color.a * 0.8f);
            picture(e.image->sprite, e.centre, pressed ? size * 0.95f : size, color);
        } else if (e.button && e.object == interaction.pressed) {
            rect(e.centre, size, engine::Color(0, 0, 0, 0.25f));
        }
        if (e.object == interaction.focused) focusFrame(e.centre, glm::abs(size));
        if (e.field) {
            const bool editing = e.field == interaction.editing;
            if (!e.image) rect(e.centre, size, engine::Color(1, 1, 1, editing ? 0.95f : 0.85f));
            if (editing) {
                // The field's text as being typed, the IME's pending text, and a blinking caret.
                editLine_.assign(interaction.editText);
                editLine_ += interaction.composition;
                if (interaction.caretOn && !interaction.editSelected) editLine_ += "|";
                rect(e.centre, size + engine::Vec2(6.0f), engine::Color(0.2f, 0.5f, 1.0f, 0.35f));
            }
            const std::string_view shown = editing ? std::string_view(editLine_) : std::string_view(e.field->text);
            const float fontSize = std::abs(size.y) * 0.5f;
            if (editing && interaction.editSelected) {
                // The selection: a highlight behind the whole text.
                rect(e.centre, measure(shown, fontSize) + engine::Vec2(8.0f, 4.0f),
                     engine::Color(0.45f, 0.65f, 1.0f, 0.8f));
            } else if (!editing) {
                // The edit cue: a pen's mark in the field's top right corner, clear of the text, says the name can
                // be changed.
                const engine::Vec2 half = glm::abs(size) / 2.0f;
                const float room = half.y - fontSize / 2.0f;
                pencil(e.centre + half - engine::Vec2(room * 0.9f, room * 0.55f), room * 0.8f);
            }
            text(shown, e.centre, fontSize, engine::Color(0.1f, 0.1f, 0.12f, 1.0f));
        }
        if (e.label) text(e.label->text, e.centre, e.label->fontSize * std::abs(e.scale.y), e.label->color);
    }
}

} // namespace platform
