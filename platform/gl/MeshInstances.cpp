/*
 * Puts the unit meshes on the GPU once, at two levels of detail, and draws runs of instances of
 * them from one shared buffer. The constructor builds a vertex array for each mesh and fixes its
 * per-corner attributes there; `upload` refills the instance buffer, and `draw` aims the
 * per-instance attributes at its run. An upload must therefore come before the draws that read it,
 * and the OpenGL context must be current from construction to destruction.
 */
#include "platform/gl/MeshInstances.h"

#include <cstddef>

namespace platform {

namespace {

// A matrix attribute takes one location a column, hence the gaps of four and three.
constexpr GLuint kModel = 2, kNormal = 6, kColor = 9, kExtra = 10;

// glVertexAttribPointer takes a byte offset into the bound buffer in the form of a pointer.
void* at(std::size_t offset) { return reinterpret_cast<void*>(offset); }

} // namespace

MeshInstances::MeshInstances() {
    glGenBuffers(1, &instances_);
    // Index 0 is skipped and keeps a count of 0, so `draw` returns early for it.
    for (int p = 1; p < static_cast<int>(full_.size()); ++p) {
        const auto primitive = static_cast<engine::Primitive>(p);
        full_[static_cast<std::size_t>(p)] = make(PrimitiveGeometry::indexed(primitive));
        coarse_[static_cast<std::size_t>(p)] =
            make(PrimitiveGeometry::indexed(primitive, PrimitiveGeometry::Detail::Coarse));
    }
    // Unbound so that a later element buffer binding cannot change the last mesh's vertex array.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

MeshInstances::Mesh MeshInstances::make(const PrimitiveGeometry::Indexed& shape) {
    Mesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shape.vertices.size() * sizeof(shape.vertices[0])),
                 shape.vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must already be bound here; `draw` then gets
    // the indices by binding the array alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shape.indices.size() * sizeof(shape.indices[0])),
                 shape.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(PrimitiveGeometry::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(sizeof(engine::Vec3)));
    // The instance attributes advance once a shape; their pointers are set by each draw.
    for (GLuint a = kModel; a <= kExtra; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    m.count = static_cast<GLsizei>(shape.indices.size());
    return m;
}

MeshInstances::~MeshInstances() {
    for (auto* meshes : {&full_, &coarse_})
        for (Mesh& m : *meshes) {
            // The names at index 0 are still 0, which OpenGL's delete calls ignore.
            glDeleteBuffers(1, &m.ebo);
            glDeleteBuffers(1, &m.vbo);
            glDeleteVertexArrays(1, &m.vao);
        }
    glDeleteBuffers(1, &instances_);
}

void MeshInstances::upload(const std::vector<Instance>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // New storage each pass, so the driver need not wait for the previous pass's draws to read the old.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void MeshInstances::draw(engine::Primitive mesh, std::size_t first, std::size_t count,
                         PrimitiveGeometry::Detail detail) const {
    const Mesh& m = (detail == PrimitiveGeometry::Detail::Full ? full_ : coarse_)[static_cast<std::size_t>(mesh)];
    if (m.count == 0 || count == 0) return;
    glBindVertexArray(m.vao);
    // Each pointer call below captures the buffer bound at that moment, so this binding must come
    // first.
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // OpenGL ES 3.0 has no base instance: the run's first instance is reached through the pointers.
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    // A run from instance 3 starts 3 * sizeof(Instance) bytes in; its second model column lies
    // another 16 bytes on.
    const std::size_t base = first * sizeof(Instance);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                              at(base + offsetof(Instance, model) + column * sizeof(glm::vec4)));
    for (GLuint column = 0; column < 3; ++column)
        glVertexAttribPointer(kNormal + column, 3, GL_FLOAT, GL_FALSE, stride,
                              at(base + offsetof(Instance, normal) + column * sizeof(glm::vec3)));
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, at(base + offsetof(Instance, color)));
    glVertexAttribPointer(kExtra, 4, GL_FLOAT, GL_FALSE, stride, at(base + offsetof(Instance, extra)));
    glDrawElementsInstanced(GL_TRIANGLES, m.count, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
}

} // namespace platform
