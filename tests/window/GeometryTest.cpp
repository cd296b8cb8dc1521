/*
 * Checks the shapes and poses the renderer draws by calculation alone, with no window. The mesh
 * tests take the plain triangle list from `build` as the reference and hold the indexed form and
 * the coarse cut against it. The pose tests set flags on an Animator and look at the matrices that
 * come out for a given time. The clock test then covers where such a time comes from, frame by
 * frame, with `endFrame` closing each one. No state is shared between the tests.
 */
#include "engine/components/Animator.h"
#include "platform/gl/AnimatorPose.h"
#include "platform/gl/PoseClock.h"
#include "platform/gl/PrimitiveGeometry.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using engine::Primitive;
using platform::PrimitiveGeometry;

namespace {

TEST(PrimitiveGeometry, EachPrimitiveHasItsUnitSizeAndOutwardNormalsAtEitherDetail) {
    struct Case {
        Primitive primitive;
        engine::Vec3 min, max;
    };
    // Both details have to reach the same bounds, so a coarse shape may lose triangles but not
    // size.
    for (const auto detail : {PrimitiveGeometry::Detail::Full, PrimitiveGeometry::Detail::Coarse})
        for (const Case c : {Case{Primitive::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                             Case{Primitive::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                             Case{Primitive::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                             Case{Primitive::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                             Case{Primitive::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                             Case{Primitive::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}}}) {
            const auto vertices = PrimitiveGeometry::build(c.primitive, detail);
            const auto name = engine::EnumNames<Primitive>::names[static_cast<int>(c.primitive)];
            ASSERT_FALSE(vertices.empty()) << name;
            EXPECT_EQ(vertices.size() % 3, 0u) << name << ": whole triangles";
            // Starts inside out, so that the first vertex replaces both bounds.
            engine::Vec3 lo(1e9f), hi(-1e9f);
            for (const auto& v : vertices) {
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
                EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f) << name;
                // Every shape is convex around its centre, so an outward normal never points back to it.
                if (c.primitive != Primitive::Quad) { EXPECT_GE(glm::dot(v.normal, v.position), -1e-4f) << name; }
            }
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(lo[axis], c.min[axis], 1e-3f) << name << " axis " << axis;
                EXPECT_NEAR(hi[axis], c.max[axis], 1e-3f) << name << " axis " << axis;
            }
        }
    // None is checked apart from the cases above because it has no triangles, and they demand
    // some.
    EXPECT_TRUE(PrimitiveGeometry::build(Primitive::None).empty());
    EXPECT_EQ(PrimitiveGeometry::build(Primitive::Quad)[0].normal, engine::Vec3(0, 0, -1)) << "a quad faces -Z";
}

TEST(PrimitiveGeometry, IndexedShapesRepeatTheTrianglesWithEachCornerStoredOnce) {
    // Walks the table of names, so a primitive added there is tested too. The cast relies on the
    // enum counting up from 0 in the table's order. A primitive without triangles passes with two
    // empty lists.
    for (int p = 0; p < static_cast<int>(std::size(engine::EnumNames<Primitive>::names)); ++p) {
        const auto primitive = static_cast<Primitive>(p);
        const auto name = engine::EnumNames<Primitive>::names[static_cast<std::size_t>(p)];
        const auto triangles = PrimitiveGeometry::build(primitive);
        const auto shape = PrimitiveGeometry::indexed(primitive);
        ASSERT_EQ(shape.indices.size(), triangles.size()) << name;
        for (std::size_t i = 0; i < triangles.size(); ++i) {
            // Has to end the test on failure, because the index is used to read the vertices right
            // below.
            ASSERT_LT(shape.indices[i], shape.vertices.size()) << name;
            const auto& corner = shape.vertices[shape.indices[i]];
            // Compared exactly, without a tolerance: the indexed form must carry the very same
            // values as the triangle list.
            EXPECT_EQ(corner.position, triangles[i].position) << name << " corner " << i;
            EXPECT_EQ(corner.normal, triangles[i].normal) << name << " corner " << i;
        }
        // A corner is its position and normal together. Two corners at one place with different
        // normals, as at a hard edge, are rightly stored apart.
        for (std::size_t a = 0; a < shape.vertices.size(); ++a)
            for (std::size_t b = a + 1; b < shape.vertices.size(); ++b)
                ASSERT_FALSE(shape.vertices[a].position == shape.vertices[b].position &&
                             shape.vertices[a].normal == shape.vertices[b].normal)
                    << name << ": corner " << a << " stored twice";
    }
    // A smooth shape shares each corner among the quads around it.
    EXPECT_LT(PrimitiveGeometry::indexed(Primitive::Sphere).vertices.size() * 4,
              PrimitiveGeometry::build(Primitive::Sphere).size());
}

TEST(PrimitiveGeometry, TheCoarseCutOfARoundShapeHasAtMostHalfItsTrianglesWithCornersOnTheFineCut) {
    using Detail = PrimitiveGeometry::Detail;
    for (const Primitive p : {Primitive::Sphere, Primitive::Capsule, Primitive::Cylinder, Primitive::Cone}) {
        const auto name = engine::EnumNames<Primitive>::names[static_cast<int>(p)];
        const auto full = PrimitiveGeometry::build(p, Detail::Full),
                   coarse = PrimitiveGeometry::build(p, Detail::Coarse);
        // The sizes count vertices, three to a triangle in both lists, so their ratio is also that
        // of the triangles.
        EXPECT_LE(coarse.size() * 2, full.size()) << name;
        // Every coarse corner is a corner of the fine cut: the coarse shape lies inside the drawn one, so
        // in the sun's map it never shades the surface drawn over it.
        for (const auto& v : coarse) {
            const bool onFine = std::any_of(full.begin(), full.end(), [&](const PrimitiveGeometry::Vertex& f) {
                return glm::length(f.position - v.position) < 1e-5f;
            });
            ASSERT_TRUE(onFine) << name;
        }
    }
    // Flat-sided shapes have no roundness to save on, so their triangle count is the same at
    // either detail.
    for (const Primitive p : {Primitive::Box, Primitive::Quad})
        EXPECT_EQ(PrimitiveGeometry::build(p, Detail::Coarse).size(), PrimitiveGeometry::build(p).size());
}

TEST(AnimatorPose, FlagsMoveTheModelAndADisabledControllerHoldsItStill) {
    engine::Animator animator;
    // Holds the animator by reference, so each call uses the flags set at that moment.
    const auto moves = [&](float from, float to) {
        return platform::AnimatorPose::matrix(animator, from) != platform::AnimatorPose::matrix(animator, to);
    };
    for (const char* flag : {"Run", "Stun"}) {
        animator.flags = {{flag, true}};
        EXPECT_TRUE(moves(0.1f, 0.2f)) << flag;
    }
    animator.flags = {{"Stun", true}};
    EXPECT_TRUE(platform::AnimatorPose::stunned(animator));
    animator.flags = {{"Attack", true}};
    const glm::mat4 dash = platform::AnimatorPose::matrix(animator, 0.0f);
    // With w = 0 the vector is a direction, so a shift of the model cannot pass for a lean.
    EXPECT_GT((dash * glm::vec4(0, 1, 0, 0)).z, 0.1f) << "the top leans along the run";

    animator.flags = {{"Stun", true}};
    // The Stun flag stays set, so the answer below changes because of the disabling alone.
    animator.setEnabled(false); // frozen at the end of a match: no stars over it
    EXPECT_FALSE(platform::AnimatorPose::stunned(animator));
}

TEST(AnimatorPose, LimbsSwingAboutTheirPivotWithTheFlags) {
    using Limb = platform::AnimatorPose::Limb;
    engine::Animator animator;
    const glm::vec3 hip(0.2f, 0.4f, 0.0f), foot(0.2f, 0.0f, 0.0f);
    // Gives where the foot ends up when the limb turns about the hip. The arms are tried with the
    // same two points, as only the direction of their swing matters.
    const auto footAt = [&](Limb limb, float time) {
        return glm::vec3(platform::AnimatorPose::limb(animator, limb, hip, time) * glm::vec4(foot, 1.0f));
    };
    EXPECT_EQ(platform::AnimatorPose::limbNamed("LegL"), Limb::LeftLeg);
    EXPECT_EQ(platform::AnimatorPose::limbNamed("ArmR"), Limb::RightArm);
    EXPECT_EQ(platform::AnimatorPose::limbNamed("Body"), Limb::None);

    animator.flags = {{"Run", true}};
    const float stride = 0.1f; // a quarter step in: the legs stand furthest apart
    const glm::vec3 left = footAt(Limb::LeftLeg, stride), right = footAt(Limb::RightLeg, stride);
    // The foot is 0.4 from the hip, so 0.15 takes a turn of more than 22 degrees: 0.4 * sin(22) is
    // about 0.15.
    EXPECT_GT(std::abs(left.z), 0.15f) << "a running leg swings";
    // A negative product means that the feet are on opposite sides of the hip, whichever leads; a
    // positive one below means the same side.
    EXPECT_LT(left.z * right.z, 0.0f) << "the legs swing in turn";
    EXPECT_GT(footAt(Limb::RightArm, stride).z * left.z, 0.0f) << "an arm swings with the opposite leg";
    const glm::vec3 pivot(platform::AnimatorPose::limb(animator, Limb::LeftLeg, hip, stride) * glm::vec4(hip, 1.0f));
    EXPECT_NEAR(glm::distance(pivot, hip), 0.0f, 1e-5f) << "the hip stays where it is";

    animator.flags = {{"Attack", true}};
    EXPECT_LT(footAt(Limb::LeftArm, 0.0f).z, -0.3f) << "a dash sweeps the arms back";
    animator.flags = {};
    EXPECT_NEAR(glm::distance(footAt(Limb::LeftLeg, 0.3f), foot), 0.0f, 1e-5f) << "standing legs stay straight";
    // Exact equality holds because a part that is no limb is not turned at all.
    EXPECT_EQ(footAt(Limb::None, 0.3f), foot);
}

TEST(PoseClock, AStoppedControllerKeepsItsPoseTimeAndAShownObjectCountsFromItsFirstFrame) {
    platform::PoseClock clock;
    // The arguments are an id, whether the controller runs, and the time now. This frame leaves
    // 2.0 as the pose time of id 1 and as the first showing of id 7.
    EXPECT_EQ(clock.poseTime(1, true, 2.0f), 2.0f);
    EXPECT_EQ(clock.shownFor(7, 2.0f), 0.0f);
    clock.endFrame();
    EXPECT_EQ(clock.poseTime(1, false, 3.0f), 2.0f) << "stopped: the pose of its last running frame";
    EXPECT_EQ(clock.shownFor(7, 3.0f), 1.0f);
    clock.endFrame();
    // The held time stays at 2.0 and does not creep up to the 3.0 of the frame before. Id 7 is not
    // asked for in this frame, which is what makes the clock forget it.
    EXPECT_EQ(clock.poseTime(1, false, 9.0f), 2.0f);
    EXPECT_EQ(clock.poseTime(2, false, 9.0f), 9.0f) << "stopped from the start: the pose of now";
    clock.endFrame(); // id 7 missed a frame: forgotten
    EXPECT_EQ(clock.shownFor(7, 10.0f), 0.0f) << "shown again, the count starts over";
    // The pose jumps straight to the time now; it does not go on from the 2.0 at which it was
    // held.
    EXPECT_EQ(clock.poseTime(1, true, 10.0f), 10.0f) << "running again";
}

} // namespace
