/*
 * Keeps one focused object between calls and finds its element again each time in the list passed
 * in. Moving scores the other elements from the focused one, and falls back to picking the largest
 * when none is focused. The search by name neither reads nor changes the focus. Returned pointers
 * lead into the list the caller gave.
 */
#include "platform/gl/CanvasFocus.h"

#include "engine/core/GameObject.h"
#include "platform/gl/CanvasLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

engine::Vec2 unit(CanvasFocus::Direction d) {
    switch (d) {
    case CanvasFocus::Direction::Up: return {0.0f, 1.0f};
    case CanvasFocus::Direction::Down: return {0.0f, -1.0f};
    case CanvasFocus::Direction::Left: return {-1.0f, 0.0f};
    case CanvasFocus::Direction::Right: return {1.0f, 0.0f};
    }
    return {0.0f, 0.0f};
}

} // namespace

bool CanvasFocus::inView(const CanvasElement& e, engine::Vec2 canvas) {
    // The canvas has its origin in the middle, so half its size is the limit: on a width of 1280,
    // x = 640 still counts and 641 does not.
    return std::abs(e.centre.x) <= canvas.x / 2 && std::abs(e.centre.y) <= canvas.y / 2;
}

const CanvasElement* CanvasFocus::focused(const CanvasElements& elements) const {
    const engine::GameObject* object = object_.get();
    if (!object) return nullptr;
    for (const CanvasElement& e : elements.answering())
        if (e.object == object && e.answers() && inView(e, elements.canvasSize())) return &e;
    return nullptr;
}

const CanvasElement* CanvasFocus::focusedOrFirst(const CanvasElements& elements) {
    if (const CanvasElement* e = focused(elements)) return e;
    // The largest is the screen's main action (Play, Continue); of equal ones the first drawn.
    const CanvasElement* best = nullptr;
    // Below zero, so that an element without area can still be chosen.
    float bestArea = -1.0f;
    for (const CanvasElement& e : elements.answering()) {
        if (!e.answers() || !inView(e, elements.canvasSize())) continue;
        const float area = std::abs(e.size().x * e.size().y);
        if (area > bestArea) {
            best = &e;
            bestArea = area;
        }
    }
    // With nothing focusable the old object is dropped as well, so it does not regain the focus by
    // coming back into view.
    object_ = best ? best->object : nullptr;
    return best;
}

const CanvasElement* CanvasFocus::move(const CanvasElements& elements, Direction direction) {
    const CanvasElement* from = focused(elements);
    if (!from) return focusedOrFirst(elements);
    const engine::Vec2 way = unit(direction);
    const CanvasElement* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const CanvasElement& e : elements.answering()) {
        if (&e == from || !e.answers() || !inView(e, elements.canvasSize())) continue;
        const engine::Vec2 delta = e.centre - from->centre;
        const float along = delta.x * way.x + delta.y * way.y;
        const float across = std::abs(delta.x * way.y - delta.y * way.x);
        if (along < 1.0f) continue; // not that way
        // Going right, an element offset by (100, 30) scores 100 + 2 * 30 = 160 and loses to one
        // at (150, 0) with 150.
        const float score = along + 2.0f * across;
        if (score < bestScore) {
            best = &e;
            bestScore = score;
        }
    }
    if (best) object_ = best->object;
    return best ? best : from;
}

const CanvasElement* CanvasFocus::named(const CanvasElements& elements, std::initializer_list<std::string_view> names) {
    const std::span<const CanvasElement> shown = elements.answering();
    // Later elements are drawn over earlier ones, so the search runs from the end.
    for (auto e = shown.rbegin(); e != shown.rend(); ++e)
        if (e->answers() && inView(*e, elements.canvasSize()) &&
            std::find(names.begin(), names.end(), e->object->name()) != names.end())
            return &*e;
    return nullptr;
}

} // namespace platform
