#include "platform/gl/CanvasRenderer.h"

#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/InputField.h"
#include "engine/components/TextLabel.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace platform {

CanvasRenderer::CanvasRenderer(QuadBatch& batch, TextDrawer& text, TextureCache& textures)
    : batch_(&batch), text_(&text), textures_(&textures) {}

void CanvasRenderer::begin(const CanvasLayout& layout) {
    scale_ = layout.scale();
    canvasSize_ = layout.size();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_SCISSOR_TEST);
    clipMin_ = engine::Vec2(-1e9f);
    clipMax_ = engine::Vec2(1e9f);
    batch_->begin(layout.projection());
}

void CanvasRenderer::end() {
    batch_->flush();
    glDisable(GL_SCISSOR_TEST);
}

void CanvasRenderer::clipTo(const CanvasElement& e) {
    if (e.clipMin == clipMin_ && e.clipMax == clipMax_) return;
    batch_->flush();
    clipMin_ = e.clipMin;
    clipMax_ = e.clipMax;
    if (!e.clipped()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Canvas units from the centre, y up, to the framebuffer's pixels from its bottom left.
    const engine::Vec2 lo = glm::max((clipMin_ + canvasSize_ * 0.5f) * scale_, engine::Vec2(0.0f));
    const engine::Vec2 hi = glm::max((clipMax_ + canvasSize_ * 0.5f) * scale_, lo);
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(std::lround(lo.x)), static_cast<GLint>(std::lround(lo.y)),
              static_cast<GLsizei>(std::lround(hi.x - lo.x)), static_cast<GLsizei>(std::lround(hi.y - lo.y)));
}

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
    image(textures_->get(sprite), centre, size, color, {0, 0}, {1, 1});
}

void CanvasRenderer::image(GLuint texture, engine::Vec2 centre, engine::Vec2 size, const engine::Color& color,
                           engine::Vec2 uvMin, engine::Vec2 uvMax) {
    batch_->texture(texture);
    batch_->rect(centre, size, color, uvMin, uvMax);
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

void CanvasRenderer::roundedRect(engine::Vec2 centre, engine::Vec2 size, const engine::Color& color) {
    constexpr float kRadius = 14.0f;
    size = glm::abs(size);
    const float r = std::min(kRadius, std::min(size.x, size.y) * 0.5f);
    // Column and row edges: the corners take a quarter of the circle each, the middle the circle's centre line.
    const float xs[4] = {centre.x - size.x / 2, centre.x - size.x / 2 + r, centre.x + size.x / 2 - r,
                         centre.x + size.x / 2};
    const float ys[4] = {centre.y - size.y / 2, centre.y - size.y / 2 + r, centre.y + size.y / 2 - r,
                         centre.y + size.y / 2};
    constexpr float uv[4] = {0.0f, 0.5f, 0.5f, 1.0f};
    batch_->texture(textures_->get("circle"));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const engine::Vec2 lo(xs[i], ys[j]), hi(xs[i + 1], ys[j + 1]);
            if (hi.x <= lo.x || hi.y <= lo.y) continue;
            // The batch's rectangles take their texture's rows from the top: the row's v runs downwards.
            batch_->rect((lo + hi) * 0.5f, hi - lo, color, {uv[i], uv[j + 1]}, {uv[i + 1], uv[j]});
        }
}

void CanvasRenderer::plainImage(const CanvasElement& e, engine::Color color, bool pressed) {
    const engine::Vec2 size = glm::abs(e.size());
    // Backdrops over the whole screen stay square to its edges.
    if (size.x >= canvasSize_.x * 0.95f && size.y >= canvasSize_.y * 0.95f) {
        rect(e.centre, size, color);
        return;
    }
    if (!e.button) {
        roundedRect(e.centre, size, color);
        return;
    }
    const float lip = std::min(6.0f, size.y * 0.08f);
    const engine::Vec2 face(size.x, size.y - lip);
    const engine::Vec2 raised = e.centre + engine::Vec2(0.0f, lip / 2);
    if (pressed) {
        roundedRect(raised - engine::Vec2(0.0f, lip), face, color);
        return;
    }
    roundedRect(raised - engine::Vec2(0.0f, lip), face, engine::Color(engine::Vec3(color) * 0.6f, color.a));
    roundedRect(raised, face, color);
    // A soft sheen over the face's upper half.
    roundedRect(raised + engine::Vec2(0.0f, face.y * 0.25f), {face.x - 4.0f, face.y * 0.5f - 2.0f},
                engine::Color(1.0f, 1.0f, 1.0f, 0.08f * color.a));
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

float CanvasRenderer::labelSize(const CanvasElement& e) {
    const float fontSize = e.label->fontSize * std::abs(e.scale.y);
    // A button's label stays on its face: a longer translation is drawn smaller rather than past the edges.
    const engine::GameObject* parent = e.object ? e.object->transform().parent() : nullptr;
    const engine::Image* face =
        parent && parent->getComponent<engine::Button>() ? parent->getComponent<engine::Image>() : nullptr;
    if (!face || e.label->text.empty()) return fontSize;
    constexpr float kMargin = 12.0f, kSmallest = 0.6f;
    const float room = std::abs(face->size.x * e.scale.x) - 2.0f * kMargin;
    const float width = measure(e.label->text, fontSize).x;
    if (room <= 0.0f || width <= room) return fontSize;
    return fontSize * std::max(kSmallest, room / width);
}

void CanvasRenderer::elements(const CanvasElements& elements, const Interaction& interaction) {
    for (const CanvasElement& e : elements.elements()) {
        clipTo(e);
        const engine::Vec2 size = e.size();
        if (e.image) {
            engine::Color color = e.image->color;
            // A pressed button darkens and sinks a little (a plain one down onto its lip).
            const bool pressed = e.button && e.object == interaction.pressed;
            if (pressed) color = engine::Color(engine::Vec3(color) * 0.8f, color.a);
            if (e.button && !e.button->interactable) color = engine::Color(engine::Vec3(color) * 0.6f, color.a * 0.8f);
            if (e.image->sprite.empty()) plainImage(e, color, pressed);
            else picture(e.image->sprite, e.centre, pressed ? size * 0.95f : size, color);
        } else if (e.button && e.object == interaction.pressed) {
            rect(e.centre, size, engine::Color(0, 0, 0, 0.25f));
        }
        if (e.object == interaction.focused) focusFrame(e.centre, glm::abs(size));
        if (e.field) {
            const bool editing = e.field == interaction.editing;
            if (!e.image) roundedRect(e.centre, size, engine::Color(1, 1, 1, editing ? 0.95f : 0.85f));
            if (editing) {
                // The field's text as being typed, the IME's pending text, and a blinking caret.
                editLine_.assign(interaction.editText);
                editLine_ += interaction.composition;
                if (interaction.caretOn && !interaction.editSelected) editLine_ += "|";
                roundedRect(e.centre, glm::abs(size) + engine::Vec2(6.0f), engine::Color(0.2f, 0.5f, 1.0f, 0.35f));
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
        if (e.label) text(e.label->text, e.centre, labelSize(e), e.label->color);
    }
    // The window's own overlays drawn after the elements are never clipped.
    clipTo(CanvasElement{});
}

} // namespace platform
