// The Animator: states by name, transitions on exit time and parameters.
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/core/SceneLoader.h"

namespace orv {
namespace {

// Drives a small scene, a body with an arm, through an Animator and reads back the current state,
// the normalized time and the arm's height. The constructor registers four clips by name;
// controller() parses JSON that refers to those names, so the clips have to be in the asset
// database before it is called. animator() puts the parsed controller on the body. From there the
// tests set parameters or call play and crossFade, run the world for a number of frames, sixty to
// the second, and compare. The probe on the body records the clip events that fire.
struct AnimatorTest : test::AnimWorld {
    SceneObject* body = scene.create("Body");
    SceneObject* arm = scene.create("Arm", body);
    test::AnimProbe* probe = body->add<test::AnimProbe>();

    AnimatorTest() {
        // Arm heights tell the states apart: idle 0, raise 0 -> 1 over a second, up 1, swing 2.
        addClip("AnimatorTest/Idle", R"({"wrapMode": "loop", "length": 1, "curves": [
            {"path": "Arm", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}]}]})");
        // No length is given, so the last key and the event, both at 1, make the clip one second
        // long. Thirty frames then stand for height 0.5, and the event lies exactly on the clip's
        // end.
        addClip("AnimatorTest/Raise", R"({"curves": [
            {"path": "Arm", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 1, 0]}]}],
            "events": [{"time": 1, "function": "Say", "argument": "raised"}]})");
        addClip("AnimatorTest/Up", R"({"length": 1, "curves": [
            {"path": "Arm", "property": "localPosition", "keys": [{"time": 0, "value": [0, 1, 0]}]}]})");
        // A single key holds one pose throughout, so the half-second length shows up only in the
        // normalized time.
        addClip("AnimatorTest/Swing", R"({"length": 0.5, "curves": [
            {"path": "Arm", "property": "localPosition", "keys": [{"time": 0, "value": [0, 2, 0]}]}]})");
    }
    void addClip(const std::string& name, const char* json) { world->assets().add(name, test::clipFrom(name, json)); }

    std::shared_ptr<AnimatorController> controller(const char* json) {
        std::string error;
        auto c = AnimatorController::fromJson(Json::parse(json), world->assets(), "test", error);
        // EXPECT and not ASSERT, because ASSERT returns without a value and would not compile in a
        // function that returns something. A refused controller is reported with its reason.
        EXPECT_TRUE(c) << error;
        return c;
    }
    Animator* animator(const char* json) {
        // The Animator belongs on the body because the curves' path "Arm" names the body's child.
        auto* a = body->add<Animator>();
        a->controller = controller(json);
        return a;
    }
    float height() const { return arm->localPosition().y; }
};

// Up has two ways out, so tests that want to stay there set Effort to 1 first: below 0.5 it leads
// back to Idle. Swing has no transitions and is left only by a call from the test.
const char* armController = R"({
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": "AnimatorTest/Idle",
     "transitions": [{"to": "Raise", "duration": 0, "conditions": [{"parameter": "Lift"}]}]},
    {"name": "Raise", "clip": "AnimatorTest/Raise",
     "transitions": [{"to": "Up", "exitTime": 1}]},
    {"name": "Up", "clip": "AnimatorTest/Up",
     "transitions": [{"to": "Swing", "conditions": [{"parameter": "Hit", "test": "true"}]},
                     {"to": "Idle", "duration": 0.5, "conditions": [{"parameter": "Effort", "test": "less", "value": 0.5}]}]},
    {"name": "Swing", "clip": "AnimatorTest/Swing", "speed": 2}
  ]})";

TEST_F(AnimatorTest, EntersTheDefaultStateAndPlaysStatesByName) {
    Animator* a = animator(armController);
    EXPECT_EQ(a->currentState(), "") << "nothing before its first frame";
    a->setFloat("Effort", 1);
    test::run(*world, 1);
    EXPECT_TRUE(a->isInState("Idle"));
    // play switches at once, without waiting for a frame, so the next line already sees Raise.
    EXPECT_TRUE(a->play("Raise"));
    EXPECT_EQ(a->currentState(), "Raise");
    test::run(*world, 30);
    EXPECT_NEAR(height(), 0.5f, 1e-4f);
    EXPECT_NEAR(a->normalizedTime(), 0.5, 1e-5);
    // A restart would show after the next 6 frames as 6/60 = 0.1; going on gives 36/60 = 0.6.
    EXPECT_TRUE(a->play("Raise")) << "playing the current state again goes on";
    test::run(*world, 6);
    EXPECT_NEAR(a->normalizedTime(), 0.6, 1e-5);
    a->play("Raise", 0.25f);
    EXPECT_NEAR(a->normalizedTime(), 0.25, 1e-6) << "unless a time is given";
    // An unknown name is answered with false and leaves the current state as it was.
    EXPECT_FALSE(a->play("Fly"));
    EXPECT_TRUE(a->isInState("Raise"));
}

TEST_F(AnimatorTest, ExitTimeTransitionOnTheFrameAfterTheClipEnds) {
    Animator* a = animator(armController);
    a->setFloat("Effort", 1);
    a->play("Raise");
    // The check at the start of frame 60 still sees 59/60, below the exit time of 1. That frame
    // then moves the clip to its end and fires the event there; frame 61 is the first to see 1.
    test::run(*world, 60);
    EXPECT_TRUE(a->isInState("Raise")) << "the transition is checked at the start of a frame";
    EXPECT_FLOAT_EQ(height(), 1.0f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Say:raised"})) << "clip events fire in an Animator too";
    EXPECT_EQ(probe->frames, (std::vector<uint64_t>{60}));
    test::run(*world, 1);
    EXPECT_TRUE(a->isInState("Up"));
    // The transition and the first step of the new state share one frame, so Up is already 1/60
    // in.
    EXPECT_NEAR(a->normalizedTime(), 1.0 / 60, 1e-6);
    // With the frame before, Up has run 201 frames, so its normalized time counts on to about 3.35
    // while the pose holds.
    test::run(*world, 200);
    EXPECT_TRUE(a->isInState("Up")) << "a state without a loop holds its last pose and stays";
    EXPECT_GT(a->normalizedTime(), 3.0);
}

TEST_F(AnimatorTest, ConditionsAndTriggers) {
    Animator* a = animator(armController);
    a->setFloat("Effort", 1);
    test::run(*world, 5);
    EXPECT_TRUE(a->isInState("Idle")) << "Lift was never set: false";
    a->setBool("Lift", true);
    test::run(*world, 1);
    EXPECT_TRUE(a->isInState("Raise"));
    EXPECT_TRUE(a->getBool("Lift")) << "a bool is not used up";
    // Lift has to be false again: Idle is entered once more below, and a true Lift would send it
    // straight on to Raise.
    a->setBool("Lift", false);
    a->play("Up");
    // Effort is still 1, which keeps Up's way back to Idle closed, so the trigger alone decides.
    a->setTrigger("Hit");
    test::run(*world, 1);
    EXPECT_TRUE(a->isInState("Swing"));
    EXPECT_FALSE(a->getBool("Hit")) << "a trigger is used up by its transition";
    EXPECT_FLOAT_EQ(height(), 2.0f);
    EXPECT_NEAR(a->normalizedTime(), 2.0 / 60 / 0.5, 1e-5) << "the state's speed of 2";

    a->play("Up");
    a->setFloat("Effort", 0.25f);
    test::run(*world, 1);
    EXPECT_TRUE(a->isInState("Idle")) << "less than 0.5";
    // With the frame that began the fade this makes 15 frames, 0.25 s of 0.5 s. Up at height 1 and
    // Idle at 0 weigh half each.
    test::run(*world, 14);
    EXPECT_NEAR(height(), 0.5f, 1e-4f) << "half way through the half-second fade from Up to Idle";
}

TEST_F(AnimatorTest, SpeedScalesEveryStateAndCrossFadeBlends) {
    Animator* a = animator(armController);
    test::run(*world, 1);
    a->speed = 0.5f;
    a->play("Raise");
    test::run(*world, 30);
    EXPECT_NEAR(a->normalizedTime(), 0.25, 1e-5);
    a->speed = 1;
    a->crossFade("Swing", 0.2f);
    EXPECT_TRUE(a->isInState("Swing")) << "the state it fades into";
    // The old state plays on while it fades out: 0.25 s before, plus 6/60, is 0.35 s. Six frames
    // are also half of the 0.2 s fade.
    test::run(*world, 6);
    // Raise at 0.35 s (0.35 high) weighs 0.5, Swing (2 high) 0.5.
    EXPECT_NEAR(height(), 0.5f * 0.35f + 0.5f * 2.0f, 1e-3f);
    test::run(*world, 6);
    EXPECT_FLOAT_EQ(height(), 2.0f);
}

TEST_F(AnimatorTest, ScenesGiveTheControllerByNameOrInline) {
    std::vector<std::string> errors;
    auto loaded = SceneLoader::loadText(*world, "T", R"({"objects": [
        {"name": "Guard", "components": [{"type": "Animator", "speed": 1.5, "controller": {
            "states": [{"name": "Stand", "clip": "AnimatorTest/Up"}]}}]},
        {"name": "Bad", "components": [{"type": "Animator", "controller": "NoSuchController"}]}]})",
                                        errors);
    // One error and no more: Guard's inline controller has to load without complaint although it
    // names no defaultState.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no asset 'NoSuchController' in controllers"), std::string::npos) << errors[0];
    // Cleared so that the message shown if the second load fails belongs to that load.
    errors.clear();
    loaded = SceneLoader::loadText(*world, "T", R"({"objects": [
        {"name": "Guard", "components": [{"type": "Animator", "speed": 1.5, "controller": {
            "states": [{"name": "Stand", "clip": "AnimatorTest/Up"}]}}]}]})",
                                   errors);
    ASSERT_TRUE(loaded) << (errors.empty() ? "" : errors[0]);
    auto* a = loaded->findPath("Guard")->get<Animator>();
    ASSERT_TRUE(a && a->controller);
    EXPECT_FLOAT_EQ(a->speed, 1.5f);
    EXPECT_EQ(a->controller->states[0].name, "Stand");
    EXPECT_EQ(a->controller->states[0].clip->name, "AnimatorTest/Up");
}

TEST_F(AnimatorTest, RefusesMalformedControllers) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each entry breaks one rule, and the message must contain the words for that rule, so a
    // refusal for another reason fails the case.
    const Case cases[] = {
        {R"({"states": []})", "at least one state"},
        {R"({"states": [{"name": "A"}]})", "a state is"},
        {R"({"states": [{"name": "A", "clip": "Missing/Clip"}]})", "no asset 'Missing/Clip'"},
        {R"({"states": [{"name": "A", "clip": "AnimatorTest/Up"}, {"name": "A", "clip": "AnimatorTest/Up"}]})", "two states"},
        {R"({"states": [{"name": "A", "clip": "AnimatorTest/Up", "transitions": [{"to": "B", "exitTime": 1}]}]})", "no state 'B'"},
        {R"({"states": [{"name": "A", "clip": "AnimatorTest/Up", "transitions": [{"to": "A"}]}]})", "exit time or a condition"},
        {R"({"states": [{"name": "A", "clip": "AnimatorTest/Up", "transitions": [{"to": "A",
            "conditions": [{"parameter": "x", "test": "above"}]}]}]})", "unknown test 'above'"},
        {R"({"defaultState": "Z", "states": [{"name": "A", "clip": "AnimatorTest/Up"}]})", "defaultState"},
        {R"({"states": [{"name": "A", "clip": "AnimatorTest/Up", "loop": 1}]})", "loop is true or false"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AnimatorController::fromJson(Json::parse(c.json), world->assets(), "test", error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave: " << error;
    }
}

}  // namespace
}  // namespace orv
