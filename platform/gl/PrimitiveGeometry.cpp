/*
 * Generates the triangles of the unit primitives from a few building blocks: flat quads, discs and
 * surfaces swept around the Y axis. `build` picks the blocks for a primitive and appends plain
 * corners, three a triangle, with repeats. `indexed` runs the same build and stores corners equal
 * in both position and normal once. Corners that share a place but not a normal stay apart, which
 * keeps the edges of a box or the rim of a cylinder sharp.
 */
#include "platform/gl/PrimitiveGeometry.h"

#include <glm/geometric.hpp>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace platform {

namespace {

using engine::Vec3;
using Vertex = PrimitiveGeometry::Vertex;

/// Around a round shape; from pole to pole of a sphere there are half as many rings.
int segments(PrimitiveGeometry::Detail detail) { return detail == PrimitiveGeometry::Detail::Full ? 24 : 12; }
constexpr float kPi = 3.14159265358979f;

// Splits the quad along its a-c diagonal, so the corners must be given in order around it; the
// normal is used as passed, not derived from them.
void quad(std::vector<Vertex>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    out.insert(out.end(), {{a, n}, {b, n}, {c, n}, {a, n}, {c, n}, {d, n}});
}

void box(std::vector<Vertex>& out) {
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            Vec3 n(0.0f);
            n[axis] = side;
            Vec3 u(0.0f), v(0.0f);
            // The two axes after this one, in a cycle, span the face: for axis 2 (Z), u lies along
            // X and v along Y. At half length each, c ± u ± v reaches the four corners.
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            const Vec3 c = n * h;
            quad(out, c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
}

/// A surface of revolution around Y: `profile(t)` gives (radius, height) from t = 0 (bottom) to 1 (top),
/// `normal(t)` the outward normal's (radial, vertical) parts.
void revolve(std::vector<Vertex>& out, int around, int steps, const std::function<glm::vec2(float)>& profile,
             const std::function<glm::vec2(float)>& normal) {
    for (int i = 0; i < steps; ++i) {
        const float t0 = static_cast<float>(i) / static_cast<float>(steps);
        // Computed from i + 1 just as the next band computes its t0, so the corners of
        // neighbouring bands are equal to the last bit and can merge in `indexed`. The angles
        // below follow the same pattern.
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(steps);
        const glm::vec2 p0 = profile(t0), p1 = profile(t1), n0 = normal(t0), n1 = normal(t1);
        for (int s = 0; s < around; ++s) {
            const float a0 = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(around);
            const float a1 = 2.0f * kPi * static_cast<float>(s + 1) / static_cast<float>(around);
            const auto at = [](glm::vec2 rh, float a) { return Vec3(rh.x * std::cos(a), rh.y, rh.x * std::sin(a)); };
            const auto nat = [](glm::vec2 n, float a) {
                // The tiny upward push keeps normalize from dividing by zero if both parts of a
                // normal are zero.
                return glm::normalize(Vec3(n.x * std::cos(a), n.y, n.x * std::sin(a)) + Vec3(0.0f, 1e-6f, 0.0f));
            };
            // a and b lie on the lower ring, c and d on the upper. Each takes the normal of its
            // own angle and height, so shading runs smoothly across the facets.
            const Vertex a{at(p0, a0), nat(n0, a0)}, b{at(p0, a1), nat(n0, a1)}, c{at(p1, a1), nat(n1, a1)},
                d{at(p1, a0), nat(n1, a0)};
            out.insert(out.end(), {a, b, c, a, c, d});
        }
    }
}

// A fan of `around` triangles about the centre; `facing` is the normal's Y, 1 for a top and -1 for
// a bottom.
void disc(std::vector<Vertex>& out, int around, float y, float radius, float facing) {
    const Vec3 n(0.0f, facing, 0.0f);
    for (int s = 0; s < around; ++s) {
        const float a0 = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(around);
        const float a1 = 2.0f * kPi * static_cast<float>(s + 1) / static_cast<float>(around);
        out.insert(out.end(), {{Vec3(0.0f, y, 0.0f), n},
                               {Vec3(radius * std::cos(a0), y, radius * std::sin(a0)), n},
                               {Vec3(radius * std::cos(a1), y, radius * std::sin(a1)), n}});
    }
}

// A point of the unit circle as (radial, vertical) parts: halfway from -π/2 to π/2 the angle is 0,
// giving (1, 0), the equator.
glm::vec2 arc(float t, float from, float to) {
    const float a = from + (to - from) * t;
    return {std::cos(a), std::sin(a)};
}

} // namespace

std::vector<Vertex> PrimitiveGeometry::build(engine::Primitive primitive, Detail detail) {
    std::vector<Vertex> out;
    const float r = 0.5f;
    // Full gives 24 around and 12 rings, Coarse 12 and 6; a capsule's cap takes half the rings, 6
    // or 3.
    const int around = segments(detail), rings = around / 2;
    switch (primitive) {
    case engine::Primitive::None: break;
    case engine::Primitive::Box: box(out); break;
    case engine::Primitive::Quad:
        quad(out, Vec3(-r, -r, 0), Vec3(r, -r, 0), Vec3(r, r, 0), Vec3(-r, r, 0), Vec3(0, 0, -1));
        break;
    case engine::Primitive::Sphere:
        // A sphere's normal is its position at radius 1, so both functions use the same arc and
        // only the profile scales it.
        revolve(
            out, around, rings, [r](float t) { return arc(t, -kPi / 2, kPi / 2) * r; },
            [](float t) { return arc(t, -kPi / 2, kPi / 2); });
        break;
    case engine::Primitive::Capsule:
        // Two half spheres joined by the body: the bottom cap, the side, the top cap.
        revolve(
            out, around, rings / 2, [r](float t) { return arc(t, -kPi / 2, 0) * r + glm::vec2(0, -0.5f); },
            [](float t) { return arc(t, -kPi / 2, 0); });
        // One step is enough for a straight side. It runs from -0.5 to 0.5 and each cap adds 0.5,
        // for a height of 2; the normals are horizontal on both sides of the joins, so no crease
        // shows.
        revolve(
            out, around, 1, [r](float t) { return glm::vec2(r, -0.5f + t); }, [](float) { return glm::vec2(1, 0); });
        revolve(
            out, around, rings / 2, [r](float t) { return arc(t, 0, kPi / 2) * r + glm::vec2(0, 0.5f); },
            [](float t) { return arc(t, 0, kPi / 2); });
        break;
    case engine::Primitive::Cylinder:
        revolve(
            out, around, 1, [r](float t) { return glm::vec2(r, -1.0f + 2.0f * t); },
            [](float) { return glm::vec2(1, 0); });
        // The swept side is open at both ends; the discs close it.
        disc(out, around, -1.0f, r, -1.0f);
        disc(out, around, 1.0f, r, 1.0f);
        break;
    case engine::Primitive::Cone: {
        // The side goes from (r, -0.5) to (0, 0.5), a direction of (-r, 1); (1, r) is
        // perpendicular to it, since -r + r = 0, and points outward.
        const glm::vec2 slope = glm::normalize(glm::vec2(1.0f, r));
        revolve(
            out, around, 1, [r](float t) { return glm::vec2(r * (1.0f - t), -0.5f + t); },
            [slope](float) { return slope; });
        disc(out, around, -0.5f, r, -1.0f);
        break;
    }
    }
    return out;
}

PrimitiveGeometry::Indexed PrimitiveGeometry::indexed(engine::Primitive primitive, Detail detail) {
    Indexed out;
    // Keys compare exactly, with no tolerance: corners a rounding error apart stay separate.
    std::map<std::array<float, 6>, std::uint16_t> seen;
    for (const Vertex& v : build(primitive, detail)) {
        const std::array<float, 6> key{v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z};
        // The size before the push is the index a new corner will get; a known corner keeps its
        // first index. A box's 36 corners become 24 vertices and 36 indices.
        auto [it, added] = seen.try_emplace(key, static_cast<std::uint16_t>(out.vertices.size()));
        if (added) {
            // With 65536 corners stored, the next index would wrap to 0 in 16 bits and join the
            // wrong corner.
            if (out.vertices.size() > UINT16_MAX) throw std::length_error("primitive has too many corners");
            out.vertices.push_back(v);
        }
        out.indices.push_back(it->second);
    }
    return out;
}

} // namespace platform
