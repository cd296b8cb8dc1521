/*
 * Gathers triangles in memory and sends them in one draw call when the state they share is about
 * to change. `quad`, `rect` and `triangle` only append, while `begin` and a real change in
 * `texture` first draw what is waiting, then store the new state. The last triangles stay undrawn
 * until one of these or a direct `flush`, so a pass must end with one.
 */
#include "platform/gl/QuadBatch.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>

namespace platform {

namespace {

// The locations must match the attribute indices set up in the constructor.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// In alpha-only mode the red channel is coverage and scales just the tint's alpha: 0.8 with a
// texel of 0.5 gives 0.4.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uAlphaOnly;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    fragColor = uAlphaOnly == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

} // namespace

QuadBatch::QuadBatch() : program_(kVertex, kFragment) {
    matrixAt_ = program_.uniform("uMatrix");
    alphaOnlyAt_ = program_.uniform("uAlphaOnly");
    textureAt_ = program_.uniform("uTexture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // Must be bound before the pointers are set, as they refer to the buffer bound at that time.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    // Room for 682 quads of six vertices before the vector has to grow; clearing it in `flush`
    // keeps the space.
    vertices_.reserve(4096);
}

QuadBatch::~QuadBatch() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void QuadBatch::begin(const glm::mat4& matrix) {
    // The waiting triangles belong to the old matrix, so they are drawn before it is replaced.
    flush();
    matrix_ = matrix;
}

void QuadBatch::texture(GLuint texture, bool alphaOnly) {
    if (texture == texture_ && alphaOnly == alphaOnly_) return;
    flush();
    texture_ = texture;
    alphaOnly_ = alphaOnly;
}

void QuadBatch::quad(const engine::Vec3 c[4], engine::Vec2 uvMin, engine::Vec2 uvMax, const engine::Color& color) {
    // The bottom corners take uvMax.y and the top ones uvMin.y, so v grows downwards, as in a
    // picture stored top row first.
    const Vertex a{c[0], {uvMin.x, uvMax.y}, color}, b{c[1], {uvMax.x, uvMax.y}, color},
        d{c[2], {uvMax.x, uvMin.y}, color}, e{c[3], {uvMin.x, uvMin.y}, color};
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void QuadBatch::rect(engine::Vec2 centre, engine::Vec2 size, const engine::Color& color, engine::Vec2 uvMin,
                     engine::Vec2 uvMax) {
    // A centre of (10, 20) and a size of (4, 2) give corners from (8, 19) to (12, 21).
    const engine::Vec2 h = size * 0.5f;
    const engine::Vec3 corners[4] = {{centre.x - h.x, centre.y - h.y, 0.0f},
                                     {centre.x + h.x, centre.y - h.y, 0.0f},
                                     {centre.x + h.x, centre.y + h.y, 0.0f},
                                     {centre.x - h.x, centre.y + h.y, 0.0f}};
    quad(corners, uvMin, uvMax, color);
}

void QuadBatch::triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    vertices_.insert(vertices_.end(), {a, b, c});
}

void QuadBatch::flush() {
    if (vertices_.empty()) return;
    program_.use();
    glUniformMatrix4fv(matrixAt_, 1, GL_FALSE, glm::value_ptr(matrix_));
    glUniform1i(alphaOnlyAt_, alphaOnly_ ? 1 : 0);
    // The sampler reads unit 0, the one made active for the binding below.
    glUniform1i(textureAt_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    // Without this the same triangles would be drawn again by the next flush.
    vertices_.clear();
}

} // namespace platform
