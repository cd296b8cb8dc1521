#pragma once

#include "engine/components/Primitive.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace platform {

/// The triangles of the content's unit primitives, with outward normals: a box and a quad spanning -0.5
/// to 0.5, a sphere of radius 0.5, a capsule and a cylinder of radius 0.5 and height 2, a cone of radius
/// 0.5 and height 1 pointing up. The quad lies in the XY plane facing -Z. None has no triangles.
class PrimitiveGeometry {
public:
    struct Vertex {
        engine::Vec3 position;
        engine::Vec3 normal;
    };

    /// The same triangles with each distinct corner stored once: three indices a triangle.
    struct Indexed {
        std::vector<Vertex> vertices;
        std::vector<std::uint16_t> indices;
    };

    /// How finely round shapes are cut: `Coarse` has half the segments around and rings along, for the
    /// sun's shadow map, whose soft texels hide the difference.
    enum class Detail { Full, Coarse };

    static std::vector<Vertex> build(engine::Primitive primitive, Detail detail = Detail::Full);
    /// `build`'s triangles with shared corners merged, so a draw shades each corner once.
    static Indexed indexed(engine::Primitive primitive, Detail detail = Detail::Full);
};

} // namespace platform
