#pragma once

#include "engine/components/Primitive.h"
#include "engine/core/Math.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/PrimitiveGeometry.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include <array>
#include <vector>

namespace platform {

/// The unit primitive meshes, each in its own vertex array at both details, drawn many at once: every shape of a run is
/// one instance whose model matrix, normal matrix, colour and extras come from a buffer filled once per
/// pass, so a run of equal meshes costs one draw call however many shapes it holds. The attribute
/// locations: 0 position, 1 normal, 2–5 model, 6–8 normal matrix, 9 colour, 10 extras.
class MeshInstances {
public:
    struct Instance {
        glm::mat4 model;
        glm::mat3 normal;
        engine::Color color;
        /// A wall box's size in world units (zero for a shape without edges) and, in w, the fighter rim's
        /// strength.
        glm::vec4 extra;
    };

    MeshInstances();
    ~MeshInstances();
    MeshInstances(const MeshInstances&) = delete;
    MeshInstances& operator=(const MeshInstances&) = delete;

    /// Replaces the buffer's instances with `instances` (a pass's, in the order its runs are drawn).
    void upload(const std::vector<Instance>& instances);
    /// Draws `count` instances of `mesh` from `first` on of the last upload, with the bound program, cut as
    /// finely as `detail` says.
    void draw(engine::Primitive mesh, std::size_t first, std::size_t count,
              PrimitiveGeometry::Detail detail = PrimitiveGeometry::Detail::Full) const;

private:
    struct Mesh {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0; ///< indices
    };
    static Mesh make(const PrimitiveGeometry::Indexed& shape);

    std::array<Mesh, 7> full_{}, coarse_{};
    GLuint instances_ = 0;
};

} // namespace platform
