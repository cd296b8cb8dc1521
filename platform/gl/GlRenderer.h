#pragma once

#include "platform/gl/CanvasElements.h"
#include "platform/gl/CanvasRenderer.h"
#include "platform/gl/FontSet.h"
#include "platform/gl/QuadBatch.h"
#include "platform/gl/TextDrawer.h"
#include "platform/gl/TextureCache.h"
#include "platform/gl/WorldRenderer.h"

#include <filesystem>

namespace engine {
class Log;
class World;
} // namespace engine

namespace platform {

/// Everything that draws, made once the OpenGL context exists: the world pass, then the canvas pass on
/// top. The window's own overlays are drawn through canvas() between beginCanvas and endCanvas.
class GlRenderer {
public:
    /// `spriteFolder` holds the content's PNG pictures. Throws std::runtime_error when a shader fails
    /// or no font is found.
    GlRenderer(const std::filesystem::path& spriteFolder, engine::Log* log);

    /// Draws the world from its main camera into a framebuffer of that many pixels.
    void drawWorld(const engine::World& world, int width, int height);
    /// The world's sun shadows on or off (on unless set).
    void setShadows(bool on) { world_.setShadows(on); }
    void beginCanvas(const CanvasLayout& layout) { canvas_.begin(layout); }
    CanvasRenderer& canvas() { return canvas_; }
    void endCanvas() { canvas_.end(); }

private:
    FontSet fonts_;
    TextureCache textures_;
    QuadBatch batch_;
    TextDrawer text_;
    WorldRenderer world_;
    CanvasRenderer canvas_;
};

} // namespace platform
