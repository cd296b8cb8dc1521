#pragma once

#include "engine/core/Math.h"

#include <span>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class TextLabel;
class World;
} // namespace engine

namespace platform {

/// One element of the interface as it stands this frame: the object's world position read as canvas
/// pixels from the centre (y up) and its world scale, with the interface components it shows.
struct CanvasElement {
    static constexpr engine::Vec2 kButtonSize{160.0f, 60.0f};
    static constexpr engine::Vec2 kFieldSize{400.0f, 60.0f};

    engine::GameObject* object = nullptr;
    engine::Vec2 centre{0.0f};
    engine::Vec2 scale{1.0f};
    engine::Image* image = nullptr;
    engine::TextLabel* label = nullptr;
    engine::Button* button = nullptr;
    engine::InputField* field = nullptr;
    /// Where the element may draw: the rectangle of its nearest ancestors that clip their children (all of
    /// them at once), or the whole canvas when none does.
    engine::Vec2 clipMin{-1e9f};
    engine::Vec2 clipMax{1e9f};

    bool clipped() const { return clipMin.x > -1e9f || clipMax.x < 1e9f || clipMin.y > -1e9f || clipMax.y < 1e9f; }
    /// The element's rectangle: its image's size, else a button's or field's own, times the scale.
    engine::Vec2 size() const;
    bool contains(engine::Vec2 canvas) const;
    /// True for an image that covers the whole canvas of that size: a panel over everything drawn before it.
    bool covers(engine::Vec2 canvasSize) const;
    /// True for an interactable button or a field: an element a press or the focus can reach.
    bool answers() const;
};

/// The interface elements of a world in drawing order: tree order, roots in creation order, each object
/// before its children. Only active objects and enabled components count.
class CanvasElements {
public:
    /// Gathers the elements anew (the storage is kept from frame to frame).
    void collect(const engine::World& world);
    const std::vector<CanvasElement>& elements() const { return elements_; }
    /// True when a panel covers the canvas (the pause panel, the results, a dimmed window): it takes all
    /// input for what lies under it.
    bool covered() const { return cover_ != 0; }
    /// The canvas size of the world last gathered, in canvas units.
    engine::Vec2 canvasSize() const { return canvasSize_; }
    /// The topmost element with an interactable button, or a field, whose rectangle holds the point; only
    /// elements drawn above the topmost covering panel count.
    const CanvasElement* interactiveAt(engine::Vec2 canvas) const;
    /// The elements that may answer input: those from the topmost covering panel up (all when none covers).
    std::span<const CanvasElement> answering() const {
        return std::span<const CanvasElement>(elements_).subspan(cover_ == 0 ? 0 : cover_ - 1);
    }
    /// The height from which notices stack upwards without covering a button or field of the canvas's lower
    /// half: `gap` above the top edge of the highest of those that answer input, or `gap` above the canvas's
    /// bottom edge when none is there.
    float clearBottom(float gap) const;

private:
    void visit(engine::GameObject& object, engine::Vec2 clipMin, engine::Vec2 clipMax);

    std::vector<CanvasElement> elements_;
    engine::Vec2 canvasSize_{1280.0f, 720.0f};
    std::size_t cover_ = 0; ///< one past the topmost covering panel's index; 0 when nothing covers
};

} // namespace platform
