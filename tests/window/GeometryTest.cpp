#include "engine/components/Animator.h"
#include "platform/gl/AnimatorPose.h"
#include "platform/gl/PrimitiveGeometry.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using engine::Primitive;
using platform::PrimitiveGeometry;

namespace {

TEST(PrimitiveGeometry, EachPrimitiveHasItsUnitSizeAndOutwardNormals) {
    struct Case {
        Primitive primitive;
        engine::Vec3 min, max;
    };
    for (const Case c : {Case{Primitive::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                         Case{Primitive::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                         Case{Primitive::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                         Case{Primitive::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                         Case{Primitive::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                         Case{Primitive::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}}}) {
        const auto vertices = PrimitiveGeometry::build(c.primitive);
        const auto name = engine::EnumNames<Primitive>::names[static_cast<int>(c.primitive)];
        ASSERT_FALSE(vertices.empty()) << name;
        EXPECT_EQ(vertices.size() % 3, 0u) << name << ": whole triangles";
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
    EXPECT_TRUE(PrimitiveGeometry::build(Primitive::None).empty());
    EXPECT_EQ(PrimitiveGeometry::build(Primitive::Quad)[0].normal, engine::Vec3(0, 0, -1)) << "a quad faces -Z";
}

TEST(AnimatorPose, FlagsMoveTheModelAndADisabledControllerHoldsItStill) {
    engine::Animator animator;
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
    EXPECT_GT((dash * glm::vec4(0, 1, 0, 0)).z, 0.1f) << "the top leans along the run";

    animator.flags = {{"Run", true}, {"Stun", true}};
    animator.setEnabled(false); // frozen at the end of a match
    EXPECT_FALSE(moves(0.1f, 0.7f));
    EXPECT_EQ(platform::AnimatorPose::matrix(animator, 0.3f), glm::mat4(1.0f));
    EXPECT_FALSE(platform::AnimatorPose::stunned(animator));
}

} // namespace
