/*
 * Flattens a world's object tree into a list in drawing order and answers hit tests and layout
 * questions from it. A collect walks down from the roots, narrowing the clip rectangle on the way,
 * then looks for the topmost covering panel; later queries skip what lies under it. The list holds
 * raw pointers into the world, so collect again once objects or components have gone.
 */
#include "platform/gl/CanvasElements.h"

#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/InputField.h"
#include "engine/components/TextLabel.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

template <class T> T* enabled(const engine::GameObject& o) {
    T* c = o.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

} // namespace

engine::Vec2 CanvasElement::size() const {
    // An element with only a label also gets the button size.
    engine::Vec2 own = image ? image->size : field ? kFieldSize : kButtonSize;
    return own * scale;
}

bool CanvasElement::contains(engine::Vec2 canvas) const {
    // A mirrored object has a negative scale; without abs its rectangle would hold no point.
    const engine::Vec2 half = glm::abs(size()) * 0.5f;
    return std::abs(canvas.x - centre.x) <= half.x && std::abs(canvas.y - centre.y) <= half.y;
}

bool CanvasElement::covers(engine::Vec2 canvasSize) const {
    if (!image) return false;
    const engine::Vec2 half = glm::abs(size()) * 0.5f;
    // An off-centre image must be larger: shifted 10 on a 1280 wide canvas, it needs a half width
    // of 650.
    return std::abs(centre.x) + canvasSize.x / 2 <= half.x && std::abs(centre.y) + canvasSize.y / 2 <= half.y;
}

void CanvasElements::collect(const engine::World& world) {
    elements_.clear();
    canvasSize_ = world.canvasSize();
    for (const auto& object : world.objects())
        if (!object->transform().parent()) visit(*object, engine::Vec2(-1e9f), engine::Vec2(1e9f));
    cover_ = 0;
    for (std::size_t i = elements_.size(); i-- > 0;)
        if (elements_[i].covers(world.canvasSize())) {
            cover_ = i + 1;
            break;
        }
}

void CanvasElements::visit(engine::GameObject& object, engine::Vec2 clipMin, engine::Vec2 clipMax) {
    // Returning before the children hides the whole subtree.
    if (!object.activeSelf()) return;
    CanvasElement e;
    e.clipMin = clipMin;
    e.clipMax = clipMax;
    e.image = enabled<engine::Image>(object);
    e.label = enabled<engine::TextLabel>(object);
    e.button = enabled<engine::Button>(object);
    e.field = enabled<engine::InputField>(object);
    if (e.image || e.label || e.button || e.field) {
        e.object = &object;
        const engine::Vec3 p = object.transform().position();
        const engine::Vec3 s = object.transform().lossyScale();
        e.centre = {p.x, p.y};
        e.scale = {s.x, s.y};
        elements_.push_back(e);
        // Narrowed after the push, so the image itself keeps its parent's clip. Clips intersect:
        // -100..100 with 30..130 leaves 30..100.
        if (e.image && e.image->clipChildren) {
            const engine::Vec2 half = glm::abs(e.size()) * 0.5f;
            clipMin = glm::max(clipMin, e.centre - half);
            clipMax = glm::min(clipMax, e.centre + half);
        }
    }
    for (engine::GameObject* child : object.transform().children()) visit(*child, clipMin, clipMax);
}

bool CanvasElement::answers() const { return (button && button->interactable) || field; }

const CanvasElement* CanvasElements::interactiveAt(engine::Vec2 canvas) const {
    // The covering panel itself is the last one that may answer: nothing under it does.
    const std::span<const CanvasElement> shown = answering();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if (it->answers() && it->contains(canvas)) return &*it;
    return nullptr;
}

float CanvasElements::clearBottom(float gap) const {
    float bottom = -canvasSize_.y / 2.0f + gap;
    // With height 720 and gap 10 the start is -350; a button 60 high at y -300 raises it to -260.
    for (const CanvasElement& e : answering())
        if (e.answers() && e.centre.y < 0.0f) bottom = std::max(bottom, e.centre.y + std::abs(e.size().y) / 2.0f + gap);
    return bottom;
}

} // namespace platform
