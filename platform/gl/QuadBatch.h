#pragma once

#include "engine/core/Math.h"
#include "platform/gl/GlProgram.h"

#include <glm/mat4x4.hpp>

#include <vector>

namespace platform {

/// Textured, tinted triangles gathered and drawn together while the texture stays the same: pictures,
/// glyphs, trails, rings and the window's overlays. Text textures hold coverage only (alpha-only mode).
class QuadBatch {
public:
    struct Vertex {
        engine::Vec3 position;
        engine::Vec2 uv;
        engine::Color color;
    };

    QuadBatch();
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    /// Starts a pass in a space (canvas, or the world through the camera); draws what was gathered before.
    void begin(const glm::mat4& matrix);
    /// The texture of the next triangles; a change draws what was gathered first.
    void texture(GLuint texture, bool alphaOnly = false);
    /// A quad given by its four corners (counter-clockwise from the bottom left) and uv corners.
    void quad(const engine::Vec3 corners[4], engine::Vec2 uvMin, engine::Vec2 uvMax, const engine::Color& color);
    /// An axis-aligned rectangle in the XY plane of the pass's space.
    void rect(engine::Vec2 centre, engine::Vec2 size, const engine::Color& color, engine::Vec2 uvMin = {0, 0},
              engine::Vec2 uvMax = {1, 1});
    void triangle(const Vertex& a, const Vertex& b, const Vertex& c);
    void flush();

private:
    GlProgram program_;
    GLint matrixAt_, alphaOnlyAt_, textureAt_;
    GLuint vao_ = 0, vbo_ = 0;
    GLuint texture_ = 0;
    bool alphaOnly_ = false;
    glm::mat4 matrix_{1.0f};
    std::vector<Vertex> vertices_;
};

} // namespace platform
