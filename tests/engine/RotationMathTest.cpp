// Rotations from and to Euler angles: the shortcuts for headings give every bit of the general path, since a
// fighter's heading is read and written every physics step and a whole match follows from its floats.
#include "engine/core/Math.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

using engine::Quat;
using engine::Vec3;

namespace {

std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

::testing::AssertionResult sameBits(const Quat& a, const Quat& b) {
    for (int i = 0; i < 4; ++i)
        if (bits(a[i]) != bits(b[i]))
            return ::testing::AssertionFailure() << "component " << i << ": " << a[i] << " against " << b[i];
    return ::testing::AssertionSuccess();
}

/// Each angle's own turn, taken with its sine and cosine, then yaw · pitch · roll.
Quat turnsOneByOne(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, Vec3(0, 1, 0)) * glm::angleAxis(r.x, Vec3(1, 0, 0)) * glm::angleAxis(r.z, Vec3(0, 0, 1));
}

/// Angles a match meets (headings, spins of one axis, zeros of either sign) and arbitrary ones.
std::vector<Vec3> angleCases() {
    std::vector<Vec3> cases = {{0, 0, 0},       {-0.0f, 0, 0},   {0, -0.0f, 0},  {0, 0, -0.0f},   {0, 90, 0},
                               {0, 180, 0},     {0, -180, 0},    {0, 270, 0},    {0, 359.99f, 0}, {0, 2, 0},
                               {0, -0.001f, 0}, {90, 0, 0},      {-90, 30, 0},   {0, 0, 45},      {10, 20, 30},
                               {350, 45, 5},    {89.99f, 10, 0}, {0, 1e-30f, 0}, {0, 1e6f, 0},    {-0.0f, 45, -0.0f}};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> angle(-720.0f, 720.0f);
    for (int i = 0; i < 200; ++i) {
        cases.push_back({0, angle(random), 0});
        cases.push_back({angle(random), angle(random), angle(random)});
    }
    return cases;
}

TEST(RotationMath, QuatFromEulerGivesTheBitsOfEachAnglesOwnTurn) {
    for (const Vec3& e : angleCases())
        EXPECT_TRUE(sameBits(engine::quatFromEuler(e), turnsOneByOne(e))) << e.x << ", " << e.y << ", " << e.z;
}

TEST(RotationMath, YawFromQuatIsTheYOfEulerFromQuatBitForBit) {
    std::vector<Quat> rotations;
    for (const Vec3& e : angleCases()) rotations.push_back(engine::quatFromEuler(e));
    // Not normalised, at the poles of the x angle, negated, and a step off a heading as physics leaves it.
    rotations.push_back(Quat(2, 0, 2, 0));
    rotations.push_back(Quat(0.7071f, 0.7071f, 0, 0));
    rotations.push_back(Quat(0.7071f, -0.7071f, 0.001f, 0));
    rotations.push_back(-engine::quatFromEuler({0, 123, 0}));
    rotations.push_back(Quat(0.99f, 0.001f, 0.14f, -0.002f));
    rotations.push_back(Quat(0, 0, 1, 0));
    rotations.push_back(Quat(0, 0, -1, -0.0f));
    for (const Quat& q : rotations)
        EXPECT_EQ(bits(engine::yawFromQuat(q)), bits(engine::eulerFromQuat(q).y))
            << q.w << ", " << q.x << ", " << q.y << ", " << q.z << ": " << engine::yawFromQuat(q) << " against "
            << engine::eulerFromQuat(q).y;
}

} // namespace
