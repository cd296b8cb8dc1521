#pragma once

#include "engine/core/Ref.h"
#include "platform/gl/CanvasElements.h"

#include <initializer_list>
#include <string_view>

namespace engine {
class GameObject;
}

namespace platform {

/// The keyboard's and controller's focus on the interface: which element the arrows, the pad or the
/// stick move to, and which one Enter or A presses. Focusable are the interactable buttons and the
/// fields that answer presses (above the topmost covering panel) and stand in view: their centre on the
/// canvas, so screens moved away to hide them offer nothing.
class CanvasFocus {
public:
    enum class Direction { Up, Down, Left, Right };

    static bool inView(const CanvasElement& element, engine::Vec2 canvas);

    /// The focused element as the interface stands, or nullptr (none, or it went out of view).
    const CanvasElement* focused(const CanvasElements& elements) const;
    /// The focused element; when there is none, the largest focusable one (the screen's main action; of
    /// equal ones the first drawn) takes the focus. nullptr when nothing is focusable.
    const CanvasElement* focusedOrFirst(const CanvasElements& elements);
    /// Moves the focus to the nearest focusable element that way (the distance along the way counts
    /// once, the distance across it twice); it stays when there is none that way. With no focus, the
    /// first one takes it, as focusedOrFirst.
    const CanvasElement* move(const CanvasElements& elements, Direction direction);
    /// The topmost focusable element whose object has one of these names, or nullptr.
    static const CanvasElement* named(const CanvasElements& elements, std::initializer_list<std::string_view> names);
    void clear() { object_ = nullptr; }

private:
    engine::Ref<engine::GameObject> object_;
};

} // namespace platform
