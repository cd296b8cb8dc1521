#pragma once

#include "engine/core/Math.h"
#include "platform/gl/CanvasElements.h"
#include "platform/gl/CanvasLayout.h"
#include "platform/gl/QuadBatch.h"
#include "platform/gl/TextDrawer.h"
#include "platform/gl/TextureCache.h"

#include <string>
#include <string_view>

namespace engine {
class GameObject;
class InputField;
} // namespace engine

namespace platform {

/// Draws the interface on the reference canvas, and gives the window's own overlays (joystick, notices,
/// the video) the same means: rectangles, pictures and text in canvas pixels.
class CanvasRenderer {
public:
    /// What the person is doing with the interface right now.
    struct Interaction {
        const engine::GameObject* pressed = nullptr; ///< a button held down
        const engine::GameObject* focused = nullptr; ///< the button or field the keys and the pad reach
        const engine::InputField* editing = nullptr; ///< the field being typed into
        std::string_view editText;                   ///< its text while editing
        std::string_view composition;                ///< IME text not yet committed
        bool editSelected = false;                   ///< the whole edit text is selected
        bool caretOn = false;
    };

    CanvasRenderer(QuadBatch& batch, TextDrawer& text, TextureCache& textures);

    /// Starts drawing in the canvas of this layout (blending on, depth off).
    void begin(const CanvasLayout& layout);
    void elements(const CanvasElements& elements, const Interaction& interaction);
    void rect(engine::Vec2 centre, engine::Vec2 size, const engine::Color& color);
    void picture(const std::string& sprite, engine::Vec2 centre, engine::Vec2 size, const engine::Color& color);
    /// A texture the window made itself (a kept frame), its corners' uv given.
    void image(GLuint texture, engine::Vec2 centre, engine::Vec2 size, const engine::Color& color, engine::Vec2 uvMin,
               engine::Vec2 uvMax);
    /// A text block centred on `centre`, `fontSize` canvas pixels high per line.
    void text(std::string_view text, engine::Vec2 centre, float fontSize, const engine::Color& color);
    engine::Vec2 measure(std::string_view text, float fontSize);
    void end();

private:
    int rasterSize(float fontSize) const;
    /// A bright frame around an element's rectangle: the keyboard's focus.
    void focusFrame(engine::Vec2 centre, engine::Vec2 size);
    /// A small slanted pen of `height`, its tip at the bottom left: the cue that a field can be edited.
    void pencil(engine::Vec2 centre, float height);
    /// A plain panel or button face: a rectangle with rounded corners (nine pieces of the circle picture).
    void roundedRect(engine::Vec2 centre, engine::Vec2 size, const engine::Color& color);
    /// A plain image: rounded, with a darker lip under a button that sinks onto it while pressed.
    void plainImage(const CanvasElement& e, engine::Color color, bool pressed);
    /// The size a label is drawn at: its own, or smaller where it would run past its button's face.
    float labelSize(const CanvasElement& e);
    /// Draws from here on only inside the element's clip rectangle (the scissor of its window pixels).
    void clipTo(const CanvasElement& e);

    QuadBatch* batch_;
    TextDrawer* text_;
    TextureCache* textures_;
    engine::Vec2 canvasSize_{0.0f};
    float scale_ = 1.0f;
    engine::Vec2 clipMin_{-1e9f}, clipMax_{1e9f}; ///< the clip rectangle in force
    std::string editLine_;                        ///< reused each frame for the field being edited
};

} // namespace platform
