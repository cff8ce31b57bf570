// Transforms: world and local poses, re-parenting, Euler angles.
#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace orv {
namespace {

// Builds small object trees in an empty scene and compares world and local poses. expectNear
// allows 1e-4 on each axis because turned and scaled positions carry rounding errors. Angles are
// in degrees, Y is up, and an unturned object faces along +Z.
void expectNear(vec3 a, vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

struct TransformTest : ::testing::Test {
    std::unique_ptr<World> world = test::makeWorld();
    Scene& scene = world->emptyScene();
};

TEST_F(TransformTest, ChildrenMoveWithTheirParent) {
    SceneObject* p = scene.create("P");
    SceneObject* c = scene.create("C", p);
    p->setPosition({10, 0, 0});
    p->setEulerAngles({0, 90, 0});
    c->setLocalPosition({0, 0, 1});  // one metre in front of the parent
    // A yaw of 90 turns the parent's +Z to world +X, so the child stands at 10 + 1 = 11.
    expectNear(c->position(), {11, 0, 0});
    expectNear(c->forward(), {1, 0, 0});
    c->setPosition({10, 5, 0});
    // The point is straight above the parent, and a turn about Y leaves that offset unchanged.
    expectNear(c->localPosition(), {0, 5, 0});
    expectNear(p->inverseTransformPoint(c->position()), c->localPosition());
}

TEST_F(TransformTest, ReparentingKeepsTheWorldOrTheLocalPose) {
    SceneObject* a = scene.create("A");
    SceneObject* b = scene.create("B");
    b->setPosition({0, 2, 0});
    b->setLocalScale({2, 2, 2});
    SceneObject* x = scene.create("X", a);
    x->setPosition({1, 0, 0});
    // Keeping the world pose makes the local one absorb the new parent: with b at height 2 and
    // scale 2, x gets local position (0.5, -1, 0) and scale 0.5.
    x->setParent(b, true);
    expectNear(x->position(), {1, 0, 0});
    expectNear(x->lossyScale(), {1, 1, 1});
    SceneObject* y = scene.create("Y", a);
    y->setLocalPosition({1, 0, 0});
    y->setParent(b, false);
    expectNear(y->localPosition(), {1, 0, 0});
    // The kept local (1, 0, 0) is doubled by b's scale and raised by its height: (2, 2, 0).
    expectNear(y->position(), {2, 2, 0});
    x->setParent(nullptr);
    EXPECT_NE(std::find(scene.roots().begin(), scene.roots().end(), x), scene.roots().end());
    // y is already a child of b, so b stays a root.
    b->setParent(y);  // a cycle is refused
    EXPECT_EQ(b->parent(), nullptr);
}

TEST_F(TransformTest, EulerAnglesRoundTripInDegrees) {
    SceneObject* o = scene.create("O");
    for (vec3 e : {vec3(0, 0, 0), vec3(30, 45, 60), vec3(350, 10, 0), vec3(80, 270, 5), vec3(0, 180, 0)}) {
        o->setEulerAngles(e);
        vec3 back = o->eulerAngles();
        quat q1 = math::fromEuler(e), q2 = math::fromEuler(back);
        // Different angles can describe the same rotation, so the rotations are compared. A
        // quaternion and its negative are also the same rotation, hence the absolute value; 1
        // means equal.
        EXPECT_NEAR(std::abs(glm::dot(q1, q2)), 1, 1e-5) << e.x << " " << e.y << " " << e.z;
        for (int i = 0; i < 3; ++i) EXPECT_LT(back[i], 360.0f);
    }
    o->setEulerAngles({0, 90, 0});
    expectNear(o->forward(), {1, 0, 0});  // turning right about Y up
    o->setEulerAngles({90, 0, 0});
    expectNear(o->forward(), {0, -1, 0});  // positive pitch looks down
}

}  // namespace
}  // namespace orv
