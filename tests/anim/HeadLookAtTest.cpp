// HeadLookAt: a head turning toward a target within its limit and turn rate.
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/HeadLookAt.h"

namespace orv {
namespace {

struct HeadLookAtTest : test::AnimWorld {
    SceneObject* body = scene.create("Body");
    SceneObject* head = scene.create("Head", body);
    SceneObject* target = scene.create("Target");
    HeadLookAt* look = body->add<HeadLookAt>();

    HeadLookAtTest() {
        body->setPosition({2, 0, -1});
        body->setEulerAngles({0, 30, 0});  // the body's own turn must not matter
        head->setLocalPosition({0, 1.7f, 0});
        look->bone = head;
        look->target = target;
        look->speed = 0;
    }
    // Puts the target at eye height, `degrees` to the right of the body's forward.
    void placeTarget(float degrees) {
        vec3 dir = glm::angleAxis(glm::radians(degrees), math::up) * math::forward;
        target->setPosition(body->transformPoint(dir * 5.0f + vec3(0, 1.7f, 0)));
    }
    // The head's turn from the body's forward, signed (right positive).
    float headYaw() const {
        vec3 f = body->inverseTransformDirection(head->forward());
        return glm::degrees(std::atan2(f.x, f.z));
    }
};

TEST_F(HeadLookAtTest, TurnsTowardTheTargetWithinItsLimit) {
    struct Case {
        float targetAt, expected;
    };
    const Case cases[] = {{0, 0}, {30, 30}, {-55, -55}, {70, 70}, {120, 70}, {-100, -70}, {179, 70}};
    for (const Case& c : cases) {
        placeTarget(c.targetAt);
        test::run(*world, 30);  // many frames: the turn must not pile up
        EXPECT_NEAR(headYaw(), c.expected, 0.01f) << "target at " << c.targetAt;
        EXPECT_NEAR(math::angle(head->forward(), body->forward()), std::abs(c.expected), 0.01f);
    }
    look->maxAngle = 20;
    placeTarget(-45);
    test::run(*world, 1);
    EXPECT_NEAR(headYaw(), -20, 0.01f);
}

TEST_F(HeadLookAtTest, TheLimitIsRelativeToTheAnimatedPose) {
    auto* anim = animated(body, {test::clipFrom("Glance", R"({"wrapMode": "clampForever", "curves": [
        {"path": "Head", "property": "localRotation", "keys": [{"time": 0, "value": [0, 40, 0]}]}]})")});
    anim->play("Glance");
    placeTarget(100);  // 60 beyond the animated 40
    test::run(*world, 10);
    EXPECT_NEAR(headYaw(), 100, 0.01f);
    placeTarget(-60);  // 100 beyond it the other way
    test::run(*world, 10);
    EXPECT_NEAR(headYaw(), 40 - 70, 0.01f);
}

TEST_F(HeadLookAtTest, TurnsAtItsSpeedAndByItsWeight) {
    look->speed = 90;
    placeTarget(60);
    test::run(*world, 10);  // a sixth of a second: 15 degrees
    EXPECT_NEAR(headYaw(), 15, 0.05f);
    test::run(*world, 20);
    EXPECT_NEAR(headYaw(), 45, 0.05f);
    test::run(*world, 20);
    EXPECT_NEAR(headYaw(), 60, 0.01f) << "and stops on the target";
    look->weight = 0.5f;
    test::run(*world, 20);
    EXPECT_NEAR(headYaw(), 30, 0.01f) << "half weight, half the turn";
}

TEST_F(HeadLookAtTest, APointWithoutTargetAndBackWhenDisabled) {
    look->target = nullptr;
    placeTarget(50);
    look->targetPoint = target->position();
    test::run(*world, 1);
    EXPECT_NEAR(headYaw(), 0, 0.01f) << "no target, no point: straight on";
    look->useTargetPoint = true;
    test::run(*world, 1);
    EXPECT_NEAR(headYaw(), 50, 0.01f);
    look->setEnabled(false);
    EXPECT_NEAR(headYaw(), 0, 0.01f) << "the bone gets its own rotation back";
    test::run(*world, 5);
    EXPECT_NEAR(headYaw(), 0, 0.01f);
}

}  // namespace
}  // namespace orv
