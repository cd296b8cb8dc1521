// Transforms: world values through parents, re-parenting with and without keeping the world pose, own axes.
#include "engine/core/World.h"

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using engine::World;

namespace {

// The tolerance is absolute and applies to each component, which suits the small coordinates used
// here.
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
    // Still of length 1, although the parent's scale is 2.
    expectNear(child->transform().forward(), {1, 0, 0});
    // Setting a world position works back through the parent: the offset (0, 0, -4) turned back by
    // 90 degrees is (4, 0, 0), and halved for the scale it is (2, 0, 0).
    child->transform().setPosition({10, 0, -4});
    expectNear(child->transform().localPosition(), {2, 0, 0});
    // The child has no turn of its own, so its world angles are the parent's.
    expectNear(child->transform().eulerAngles(), {0, 90, 0});
}

// The world pose of `o` composed afresh from the local values up the chain.
glm::mat4 composed(const GameObject& o) {
    // Reads local values only. Asking for a world value here would test the kept values against
    // themselves.
    const engine::Transform& t = o.transform();
    // Applied to a point from right to left: scale, then turn, then move.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                            glm::scale(glm::mat4(1.0f), t.localScale());
    return t.parent() ? composed(*t.parent()) * local : local;
}

// World values kept from an earlier read follow every later change of a local value up the chain, and a move
// to another parent.
TEST(Transform, KeptWorldValuesFollowEveryChangeUpTheChain) {
    using Change = std::function<void(GameObject & top, GameObject & mid, GameObject & other)>;
    // Each change touches an object above the leaf, never the leaf itself, so the leaf has to
    // notice it through the chain.
    const std::pair<const char*, Change> changes[] = {
        {"top moved",
         [](GameObject& top, GameObject&, GameObject&) {
             top.transform().setLocalPosition({3, 1, 0});
         }},
        {"top placed in the world",
         [](GameObject& top, GameObject&, GameObject&) {
             top.transform().setPosition({-2, 0, 5});
         }},
        {"mid turned",
         [](GameObject&, GameObject& mid, GameObject&) {
             mid.transform().setLocalEulerAngles({0, 45, 0});
         }},
        {"mid rotated about its own axes",
         [](GameObject&, GameObject& mid, GameObject&) {
             mid.transform().rotate({30, 0, 0});
         }},
        {"mid scaled",
         [](GameObject&, GameObject& mid, GameObject&) {
             mid.transform().setLocalScale({2, 1, 3});
         }},
        {"top looks at a point",
         [](GameObject& top, GameObject&, GameObject&) {
             top.transform().lookAt({5, 0, 5});
         }},
        {"mid moved to another parent",
         [](GameObject&, GameObject& mid, GameObject& other) { mid.transform().setParent(&other, false); }},
        {"mid's new parent moved",
         [](GameObject&, GameObject& mid, GameObject& other) {
             // The new parent is set and a position read first, so that values are kept under it.
             // The move that follows must then make those out of date as well.
             mid.transform().setParent(&other, false);
             (void)mid.transform().position();
             other.transform().translate({0, 4, 0});
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // A new world for each change, so none builds on the one before.
        World world;
        GameObject* top = world.createObject("top");
        GameObject* mid = world.createObject("mid", top);
        GameObject* leaf = world.createObject("leaf", mid);
        GameObject* other = world.createObject("other");
        // Placed away from the origin and turned, so that going under it without keeping the world
        // pose really moves the leaf.
        other->transform().setLocalPosition({0, 0, -7});
        other->transform().setLocalEulerAngles({0, 90, 0});
        top->transform().setLocalPosition({1, 0, 0});
        mid->transform().setLocalPosition({0, 2, 0});
        leaf->transform().setLocalPosition({0, 0, 1});
        // Read first, so the values are kept.
        (void)leaf->transform().position();
        (void)leaf->transform().rotation();
        (void)leaf->transform().lossyScale();
        change(*top, *mid, *other);
        // Composed after the change. For "mid scaled" the leaf's offset of 1 along z becomes 3,
        // which puts it at (1, 2, 3).
        const glm::mat4 expected = composed(*leaf);
        expectNear(leaf->transform().position(), Vec3(expected[3]));
        // The third column is where the local z axis ends up. Scale lengthens it, so it is
        // normalised before it is compared with a direction.
        expectNear(leaf->transform().forward(), glm::normalize(Vec3(expected[2])));
        Vec3 scale(1.0f);
        // The expected scale is the plain product of the local scales, component by component,
        // with the turns between them left out.
        for (const GameObject* o = leaf; o; o = o->transform().parent()) scale *= o->transform().localScale();
        expectNear(leaf->transform().lossyScale(), scale);
    }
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
    // Keeping the world pose means new local values: seen from b, which is at x 5 and turned by
    // 180 degrees, (1, 2, 3) is (4, 2, -3).
    kept->transform().setParent(b, true);
    expectNear(kept->transform().position(), {1, 2, 3});
    expectNear(kept->transform().eulerAngles(), {0, 0, 0});

    GameObject* reset = world.createObject("reset");
    reset->transform().setLocalPosition({1, 0, 0});
    // Here the local values stay, and the world position follows from them: 5 - 1 = 4.
    reset->transform().setParent(b, false);
    expectNear(reset->transform().localPosition(), {1, 0, 0});
    expectNear(reset->transform().position(), {4, 0, 0}); // yaw 180 mirrors +X

    // Children stay in the order they were added; a move to the root takes the child out.
    ASSERT_EQ(b->transform().childCount(), 2u);
    EXPECT_EQ(b->transform().child(0), kept);
    EXPECT_EQ(b->transform().child(1), reset);
    // Without the second argument the world pose is kept, as the position checked below shows.
    kept->transform().setParent(nullptr);
    EXPECT_EQ(b->transform().childCount(), 1u);
    EXPECT_EQ(kept->transform().parent(), nullptr);
    expectNear(kept->transform().position(), {1, 2, 3});

    // No cycles: an object cannot go under its own descendant.
    b->transform().setParent(reset);
    // The call is ignored without an exception, and b stays at the root with its children.
    EXPECT_EQ(b->transform().parent(), nullptr);
}

TEST(Transform, TranslateAndRotateAlongOwnOrWorldAxes) {
    World world;
    GameObject* o = world.createObject("o");
    o->transform().setEulerAngles({0, 90, 0});
    o->transform().translate({0, 0, 2}); // forward is +X
    expectNear(o->transform().position(), {2, 0, 0});
    // The same offset along the world's z axis now changes z, where the own axes changed x.
    o->transform().translate({0, 0, 2}, engine::Space::World);
    expectNear(o->transform().position(), {2, 0, 2});
    // Added to the yaw of 90 this makes 180, so forward points down -Z.
    o->transform().rotate({0, 90, 0});
    expectNear(o->transform().forward(), {0, 0, -1});
    // Takes a point in the world, not a direction: from (2, 0, 2) the way to it is (0, 0, 8),
    // straight along +Z.
    o->transform().lookAt({2, 0, 10});
    expectNear(o->transform().forward(), {0, 0, 1});
}

TEST(Transform, EulerAnglesRoundTrip) {
    for (const Vec3 e : {Vec3(0, 0, 0), Vec3(10, 20, 30), Vec3(0, 270, 0), Vec3(350, 45, 5), Vec3(0, 0, 180)}) {
        const Quat q = engine::quatFromEuler(e);
        // The rotations are compared and not the angles, since different angles can describe the
        // same turn, such as 270 and -90.
        const Quat back = engine::quatFromEuler(engine::eulerFromQuat(q));
        // A quaternion and its negative are the same rotation, so the dot product of two equal
        // ones may be 1 or -1.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << e.x << "," << e.y << "," << e.z;
    }
}

TEST(Transform, FindWalksChildPaths) {
    World world;
    GameObject* root = world.createObject("place3");
    GameObject* num = world.createObject("t_num", root);
    GameObject* deep = world.createObject("deep", num);
    // Paths start below the object asked and leave out its own name, while path() further down
    // starts with the root's name.
    EXPECT_EQ(root->transform().find("t_num"), num);
    EXPECT_EQ(root->transform().find("t_num/deep"), deep);
    // A missing last part gives null, not the deepest object that was found.
    EXPECT_EQ(root->transform().find("t_num/nothing"), nullptr);
    EXPECT_EQ(deep->path(), "place3/t_num/deep");
}

} // namespace
