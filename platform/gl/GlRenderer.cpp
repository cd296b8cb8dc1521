/*
 * Hands one shared batch, text drawer and texture cache to both the world and the canvas renderer.
 */
#include "platform/gl/GlRenderer.h"

namespace platform {

GlRenderer::GlRenderer(const std::filesystem::path& spriteFolder, engine::Log* log)
    : textures_(spriteFolder, log), text_(fonts_), world_(batch_, text_, textures_), canvas_(batch_, text_, textures_) {
}

void GlRenderer::drawWorld(const engine::World& world, int width, int height) { world_.draw(world, width, height); }

} // namespace platform
