// Transforms: world values through parents, re-parenting with and without keeping the world pose, own axes.
#include "engine/core/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using engine::World;

namespace {

void expectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, WorldValuesFollowTheParentChain) {
    World world;
    GameObject* parent = world.createObject("parent");
    GameObject* child = world.createObject("child", parent);
    parent->transform().setLocalPosition({10, 0, 0});
    parent->transform().setLocalEulerAngles({0, 90, 0});
    parent->transform().setLocalScale(Vec3(2));
    child->transform().setLocalPosition({0, 0, 1});
    // Yaw 90 turns +Z into +X; the scale doubles the offset.
    expectNear(child->transform().position(), {12, 0, 0});
    expectNear(child->transform().forward(), {1, 0, 0});
    child->transform().setPosition({10, 0, -4});
    expectNear(child->transform().localPosition(), {2, 0, 0});
    expectNear(child->transform().eulerAngles(), {0, 90, 0});
}

TEST(Transform, ReparentingKeepsOrResetsTheWorldPose) {
    World world;
    GameObject* a = world.createObject("a");
    GameObject* b = world.createObject("b");
    b->transform().setLocalPosition({5, 0, 0});
    b->transform().setLocalEulerAngles({0, 180, 0});
    a->transform().setLocalPosition({1, 2, 3});

    GameObject* kept = world.createObject("kept");
    kept->transform().setPosition({1, 2, 3});
    kept->transform().setParent(b, true);
    expectNear(kept->transform().position(), {1, 2, 3});
    expectNear(kept->transform().eulerAngles(), {0, 0, 0});

    GameObject* reset = world.createObject("reset");
    reset->transform().setLocalPosition({1, 0, 0});
    reset->transform().setParent(b, false);
    expectNear(reset->transform().localPosition(), {1, 0, 0});
    expectNear(reset->transform().position(), {4, 0, 0}); // yaw 180 mirrors +X

    // Children stay in the order they were added; a move to the root takes the child out.
    ASSERT_EQ(b->transform().childCount(), 2u);
    EXPECT_EQ(b->transform().child(0), kept);
    EXPECT_EQ(b->transform().child(1), reset);
    kept->transform().setParent(nullptr);
    EXPECT_EQ(b->transform().childCount(), 1u);
    EXPECT_EQ(kept->transform().parent(), nullptr);
    expectNear(kept->transform().position(), {1, 2, 3});

    // No cycles: an object cannot go under its own descendant.
    b->transform().setParent(reset);
    EXPECT_EQ(b->transform().parent(), nullptr);
}

TEST(Transform, TranslateAndRotateAlongOwnOrWorldAxes) {
    World world;
    GameObject* o = world.createObject("o");
    o->transform().setEulerAngles({0, 90, 0});
    o->transform().translate({0, 0, 2}); // forward is +X
    expectNear(o->transform().position(), {2, 0, 0});
    o->transform().translate({0, 0, 2}, engine::Space::World);
    expectNear(o->transform().position(), {2, 0, 2});
    o->transform().rotate({0, 90, 0});
    expectNear(o->transform().forward(), {0, 0, -1});
    o->transform().lookAt({2, 0, 10});
    expectNear(o->transform().forward(), {0, 0, 1});
}

TEST(Transform, EulerAnglesRoundTrip) {
    for (const Vec3 e : {Vec3(0, 0, 0), Vec3(10, 20, 30), Vec3(0, 270, 0), Vec3(350, 45, 5), Vec3(0, 0, 180)}) {
        const Quat q = engine::quatFromEuler(e);
        const Quat back = engine::quatFromEuler(engine::eulerFromQuat(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(Transform, FindWalksChildPaths) {
    World world;
    GameObject* root = world.createObject("place3");
    GameObject* num = world.createObject("t_num", root);
    GameObject* deep = world.createObject("deep", num);
    EXPECT_EQ(root->transform().find("t_num"), num);
    EXPECT_EQ(root->transform().find("t_num/deep"), deep);
    EXPECT_EQ(root->transform().find("t_num/nothing"), nullptr);
    EXPECT_EQ(deep->path(), "place3/t_num/deep");
}

} // namespace
