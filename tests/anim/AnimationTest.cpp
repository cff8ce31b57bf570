// The Animation component: playing, stopping, wrapping, cross-fades, events
// and what it animates, frame by frame at 60 frames a second.
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/HeadLookAt.h"
#include "engine/core/SceneLoader.h"

namespace orv {
namespace {

// Signed turn about the vertical axis, in degrees.
float yaw(const SceneObject* o) { return math::deltaAngle(0, o->localEulerAngles().y); }

// Turns the hinge a quarter circle in one second, so each frame at 60 a second adds 1.5 degrees.
// The clip states no length or wrap mode: the last key gives the length, and it plays once.
const char* swingJson = R"({"curves": [{"path": "Hinge", "property": "localRotation",
    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]}]})";

// The curve's path "Hinge" is looked up below the animated object, so the hinge has to be a child
// of the door and keep that name. Members are built in the order written, and the hinge needs the
// door first.
struct AnimationTest : test::AnimWorld {
    SceneObject* door = scene.create("Door");
    SceneObject* hinge = scene.create("Hinge", door);
    std::shared_ptr<AnimationClip> swing = test::clipFrom("Swing", swingJson);
};

TEST_F(AnimationTest, OnceClipStopsOnTheFrameItReachesItsEnd) {
    Animation* anim = animated(door, {swing});
    EXPECT_FLOAT_EQ(anim->getClipLength("Swing"), 1.0f);
    // An unknown clip has length 0, so code that waits for a clip's length goes on without a
    // delay.
    EXPECT_EQ(anim->getClipLength("Nothing"), 0.0f);
    ASSERT_TRUE(anim->play("Swing"));
    // One frame short of the end: 59 frames of 1.5 degrees put the hinge at 88.5.
    test::run(*world, 59);
    EXPECT_TRUE(anim->isPlaying("Swing"));
    EXPECT_NEAR(yaw(hinge), 90.0f * 59 / 60, 0.01f);
    EXPECT_NEAR(anim->state("Swing")->normalizedTime(), 59.0 / 60, 1e-6);
    test::run(*world, 1);
    EXPECT_FALSE(anim->isPlaying()) << "stops on the 60th frame: one second";
    EXPECT_NEAR(yaw(hinge), 90.0f, 1e-3f) << "with the final pose applied";
    EXPECT_EQ(anim->state("Swing")->time(), 0.0) << "and rewound";
    // The state was rewound to 0, yet the hinge must not jump back to the clip's first pose; a
    // stopped clip no longer writes to its targets.
    test::run(*world, 30);
    EXPECT_NEAR(yaw(hinge), 90.0f, 1e-3f) << "the pose stays";
}

TEST_F(AnimationTest, NegativeSpeedPlaysBackwardsFromTheEnd) {
    Animation* anim = animated(door, {swing});
    hinge->setLocalEulerAngles({0, 90, 0});  // an open door
    anim->state("Swing")->speed = -1;
    ASSERT_TRUE(anim->play("Swing"));
    test::run(*world, 1);
    EXPECT_NEAR(yaw(hinge), 90.0f * 59 / 60, 0.01f);
    test::run(*world, 58);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_NEAR(yaw(hinge), 1.5f, 0.01f);
    test::run(*world, 1);
    EXPECT_FALSE(anim->isPlaying()) << "stops when it reaches the start";
    EXPECT_NEAR(yaw(hinge), 0.0f, 1e-3f);

    // A time set by hand is kept: closing from half open.
    anim->state("Swing")->setNormalizedTime(0.5);
    // Play jumps to the end only for a state standing at the start. From 0.5 the hinge begins at
    // 45 degrees, is at 43.5 after one frame and closes after 30 frames, the 1 and 29 run here.
    anim->play("Swing");
    test::run(*world, 1);
    EXPECT_NEAR(yaw(hinge), 45.0f - 1.5f, 0.01f);
    test::run(*world, 29);
    EXPECT_FALSE(anim->isPlaying());
}

// Runs the same clip 0.25 s past its end in each mode. Loop is then 0.25 into its second pass,
// 22.5 degrees; PingPong is on its way back at 0.75, 67.5 degrees. Once and ClampForever show the
// same 90 degrees and differ only in whether the clip still counts as playing.
TEST_F(AnimationTest, WrapModesAtAndPastTheEnd) {
    struct Case {
        WrapMode mode;
        bool playing;    // after 1.25 s
        float expected;  // hinge yaw then
    };
    const Case cases[] = {
        {WrapMode::Once, false, 90},
        {WrapMode::ClampForever, true, 90},
        {WrapMode::Loop, true, 22.5f},
        {WrapMode::PingPong, true, 67.5f},
    };
    for (const Case& c : cases) {
        // A fresh door for each case, so no pose or playing state carries over from the one
        // before. Each has its own "Hinge", and the path must find that one.
        SceneObject* d = scene.create("D");
        SceneObject* h = scene.create("Hinge", d);
        Animation* anim = animated(d, {swing});
        anim->state("Swing")->wrapMode = c.mode;
        anim->play("Swing");
        // 75 frames are 1.25 s.
        test::run(*world, 75);
        const char* name = FieldCodec<WrapMode>::write(c.mode).get_ref<const std::string&>().c_str();
        EXPECT_EQ(anim->isPlaying(), c.playing) << name;
        EXPECT_NEAR(yaw(h), c.expected, 0.01f) << name;
        scene.destroy(d);
    }
}

// The swing clip would stop after one second. With the component set to loop, the state takes that
// mode, and 90 frames, 1.5 s, end halfway through the second pass at 45 degrees.
TEST_F(AnimationTest, AnimationWrapModeOverridesTheClipsOwn) {
    auto* anim = door->add<Animation>();
    anim->playAutomatically = false;
    anim->wrapMode = WrapMode::Loop;
    // Filled as a field instead of through addClip, the way a loaded scene does it; the state must
    // still be found by name.
    anim->clips = {swing};
    EXPECT_EQ(anim->state("Swing")->wrapMode, WrapMode::Loop);
    anim->play("Swing");
    test::run(*world, 90);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_NEAR(yaw(hinge), 45.0f, 0.01f);
}

// Each clip holds a constant pose, so where the hinge stands depends on the weights alone and not
// on the clips' times. At equal weights it stands at x = 2 with yaw 45. The length is written out
// because a single key at 0 can't give one.
struct CrossFadeTest : AnimationTest {
    // Two loops holding the hinge at x = 1, yaw 0 and at x = 3, yaw 90.
    std::shared_ptr<AnimationClip> a = test::clipFrom("A", R"({"wrapMode": "loop", "length": 1, "curves": [
        {"path": "Hinge", "property": "localPosition", "keys": [{"time": 0, "value": [1, 0, 0]}]},
        {"path": "Hinge", "property": "localRotation", "keys": [{"time": 0, "value": [0, 0, 0]}]}]})");
    std::shared_ptr<AnimationClip> b = test::clipFrom("B", R"({"wrapMode": "loop", "length": 1, "curves": [
        {"path": "Hinge", "property": "localPosition", "keys": [{"time": 0, "value": [3, 0, 0]}]},
        {"path": "Hinge", "property": "localRotation", "keys": [{"time": 0, "value": [0, 90, 0]}]}]})");
    // The order of these members matters: the component needs both clips, and the states are
    // looked up on the component.
    Animation* anim = animated(door, {a, b});
    AnimationState* sa = anim->state("A");
    AnimationState* sb = anim->state("B");

    // The pose is the weighted blend and the weights sum to 1.
    void expectBlend(const std::string& when) {
        // Checked along with the pose, because weights that don't sum to 1 would pull the hinge
        // out of the range between the two poses.
        EXPECT_NEAR(sa->weight + sb->weight, 1.0f, 1e-5f) << when;
        EXPECT_NEAR(hinge->localPosition().x, 1 * sa->weight + 3 * sb->weight, 1e-4f) << when;
        EXPECT_NEAR(yaw(hinge), 90 * sb->weight, 0.01f) << when;
    }
};

// A fade of 0.3 s lasts 18 frames, and each adds 1/18 to B's weight: 0.5 after the ninth, 17/18
// after the 17th. A counts as playing until its weight is gone.
TEST_F(CrossFadeTest, BlendsForTheFadeLengthThenTheOldClipIsGone) {
    anim->play("A");
    // A runs alone first, so the fade begins from a settled clip at full weight.
    test::run(*world, 5);
    ASSERT_TRUE(anim->crossFade("B", 0.3f));
    for (int frame = 1; frame <= 17; ++frame) {
        test::run(*world, 1);
        expectBlend("frame " + std::to_string(frame));
        EXPECT_NEAR(sb->weight, frame / 18.0f, 1e-4f);
        EXPECT_TRUE(anim->isPlaying("A")) << "frame " << frame;
    }
    test::run(*world, 1);
    EXPECT_FALSE(anim->isPlaying("A")) << "0.3 s is 18 frames";
    // Exact, not near: the finished fade must land on 1 and leave no rounding rest from its 18
    // steps.
    EXPECT_EQ(sb->weight, 1.0f);
    EXPECT_FLOAT_EQ(hinge->localPosition().x, 3.0f);
    EXPECT_NEAR(yaw(hinge), 90.0f, 1e-3f);
}

// If each call began a new 0.3 s fade, A would still be playing after these 18 frames.
TEST_F(CrossFadeTest, CallingItEveryFrameStillCompletesTheFade) {
    anim->play("A");
    test::run(*world, 5);
    for (int frame = 1; frame <= 18; ++frame) {
        anim->crossFade("B", 0.3f);  // as a component's update would
        test::run(*world, 1);
    }
    EXPECT_FALSE(anim->isPlaying("A")) << "a repeated call keeps the running fade";
    EXPECT_EQ(sb->weight, 1.0f);
}

// Stops time halfway, after 9 of the 18 frames. A hundred frames at time scale 0 must change
// nothing, so the comparisons are exact, and the remaining 9 frames then finish the fade.
TEST_F(CrossFadeTest, PausedTimeHoldsTheFade) {
    anim->play("A");
    anim->crossFade("B", 0.3f);
    test::run(*world, 9);
    const float wa = sa->weight, wb = sb->weight;
    const double ta = sa->time(), tb = sb->time();
    const vec3 pos = hinge->localPosition();
    world->time.timeScale = 0;
    test::run(*world, 100);
    EXPECT_EQ(sa->weight, wa);
    EXPECT_EQ(sb->weight, wb);
    EXPECT_EQ(sa->time(), ta);
    EXPECT_EQ(sb->time(), tb);
    EXPECT_EQ(hinge->localPosition(), pos);
    world->time.timeScale = 1;
    test::run(*world, 9);
    EXPECT_FALSE(anim->isPlaying("A")) << "the fade goes on where it stopped";
}

// Turns the fade round after 6 frames, when A stands at 12/18 and B at 6/18. The sum and the pose
// must hold on each frame of the way back, and B must be gone 18 frames after the second call.
TEST_F(CrossFadeTest, FadingBackMidwayKeepsTheSum) {
    anim->play("A");
    anim->crossFade("B", 0.3f);
    test::run(*world, 6);
    anim->crossFade("A", 0.3f);
    // The clip being faded out is still part of the blend right after the call.
    EXPECT_TRUE(anim->isPlaying("B"));
    for (int frame = 1; frame <= 17; ++frame) {
        test::run(*world, 1);
        expectBlend("frame " + std::to_string(frame) + " back");
    }
    test::run(*world, 1);
    EXPECT_FALSE(anim->isPlaying("B"));
    EXPECT_EQ(sa->weight, 1.0f);
    EXPECT_FLOAT_EQ(hinge->localPosition().x, 1.0f);
}

// Unlike crossFade, play cuts a running fade short. The states change within the call, before a
// frame has run; the hinge follows on the next frame.
TEST_F(CrossFadeTest, PlayStopsTheOthersAtOnce) {
    anim->play("A");
    anim->crossFade("B", 0.3f);
    test::run(*world, 3);
    anim->play("A");
    EXPECT_FALSE(anim->isPlaying("B"));
    EXPECT_EQ(sa->weight, 1.0f);
    test::run(*world, 1);
    EXPECT_FLOAT_EQ(hinge->localPosition().x, 1.0f);
    // Without a name, stop ends whatever is playing on the component.
    anim->stop();
    EXPECT_FALSE(anim->isPlaying());
}

// The clip has events and no curves, so its length must be given. One event sits exactly on the
// start and one exactly on the end, the two places where an event is easily lost or fired twice.
struct EventTest : AnimationTest {
    test::AnimProbe* probe = door->add<test::AnimProbe>();
    std::shared_ptr<AnimationClip> clip = test::clipFrom("Ev", R"({"length": 1, "events": [
        {"time": 0, "function": "Step"}, {"time": 0.25, "function": "Loud"},
        {"time": 0.5, "function": "Say", "argument": "half"}, {"time": 1, "function": "Count", "argument": 3}]})");
    Animation* anim = animated(door, {clip});

    // Matches the whole recorded text, so an event with an argument is counted with it, as in
    // "Count:3".
    int count(const std::string& call) const { return int(std::count(probe->calls.begin(), probe->calls.end(), call)); }
};

TEST_F(EventTest, FireOncePerPassOnTheFrameTheyAreReached) {
    anim->play("Ev");
    // Ten frames past the end, to show that the stopped clip fires nothing more.
    test::run(*world, 70);
    const std::vector<std::string> calls = {"Step", "Loud:0.000000", "Say:half", "Count:3"};
    EXPECT_EQ(probe->calls, calls) << "in time order, an event without argument passes the type's zero";
    // At 60 frames a second the events at 0.25, 0.5 and 1 s fall on frames 15, 30 and 60. The one
    // at 0 fires on the first frame that plays, and the one at the end on the frame that stops the
    // clip.
    EXPECT_EQ(probe->frames, (std::vector<uint64_t>{1, 15, 30, 60}));
    anim->play("Ev");
    test::run(*world, 1);
    EXPECT_EQ(probe->calls.size(), 5u) << "a new pass fires again";
    EXPECT_EQ(probe->calls.back(), "Step");
}

TEST_F(EventTest, FireOncePerLoopOnEveryComponentOfTheObject) {
    auto* echo = door->add<test::AnimProbeEcho>();
    auto* childProbe = hinge->add<test::AnimProbe>();
    anim->state("Ev")->wrapMode = WrapMode::Loop;
    anim->play("Ev");
    test::run(*world, 190);  // 3.17 s: passes start at 0, 1, 2 and 3
    EXPECT_EQ(count("Step"), 4);
    // Three of each: the fourth pass is only 0.17 s old and hasn't reached its event at 0.25. The
    // end event has fired at 1, 2 and 3 s.
    EXPECT_EQ(count("Loud:0.000000"), 3);
    EXPECT_EQ(count("Say:half"), 3);
    EXPECT_EQ(count("Count:3"), 3);
    EXPECT_EQ(echo->steps, 4) << "like a message: every component with the operation";
    EXPECT_TRUE(childProbe->calls.empty()) << "children are not the animated object";
}

// Checks that events are found by the span of time a frame covers, not by the time it lands on.
// Two whole passes give 8 calls and the half pass 3 more, 11 in all, with each end event ahead of
// the next pass's start event.
TEST_F(EventTest, ALongFrameFiresEveryEventItJumpsOver) {
    anim->state("Ev")->wrapMode = WrapMode::Loop;
    anim->state("Ev")->speed = 10;
    anim->play("Ev");
    test::run(*world, 1, 0.25f);  // 2.5 s of clip in one frame
    const std::vector<std::string> calls = {"Step", "Loud:0.000000", "Say:half", "Count:3", "Step", "Loud:0.000000",
                                            "Say:half", "Count:3", "Step", "Loud:0.000000", "Say:half"};
    EXPECT_EQ(probe->calls, calls);

    probe->calls.clear();
    anim->state("Ev")->wrapMode = WrapMode::Once;
    // Ends the looping pass, which stood in the middle of the clip; the next play starts from 0
    // and so fires Step again. The speed is still 10.
    anim->stop();
    anim->play("Ev");
    test::run(*world, 1, 0.25f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Step", "Loud:0.000000", "Say:half", "Count:3"}))
        << "a once clip jumped past its end fires each event once";
    EXPECT_FALSE(anim->isPlaying());
}

// Two cases in which a clip is playing but its events must stay silent: running in reverse, and
// standing still at time scale 0.
TEST_F(EventTest, NoneWhenPlayedBackwardsOrPaused) {
    anim->state("Ev")->speed = -1;
    anim->play("Ev");
    // Longer than the clip, so the reverse pass has crossed each event before it ends.
    test::run(*world, 70);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(probe->calls.empty()) << "backwards fires nothing";

    anim->state("Ev")->speed = 1;
    world->time.timeScale = 0;
    anim->play("Ev");
    test::run(*world, 10);
    EXPECT_TRUE(probe->calls.empty()) << "paused, not even the one at the start";
    world->time.timeScale = 1;
    // The start event was held back, not dropped: the first frame with moving time fires it, once.
    test::run(*world, 1);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Step"}));
}

// The handler calls play while the frame that ends the clip is still being worked on. The new pass
// must survive that ending and begin with its own start event.
TEST_F(EventTest, HandlersMayPlayOtherClipsOnTheSameComponent) {
    // The end event of a once clip starts it over: one Count per pass.
    struct Replayer : Component {
        void Count(int) { get<Animation>()->play("Ev"); }
        static void reflect(Reflector<Replayer>& r) { r.op("Count", &Replayer::Count); }
    };
    // Registered here because the type exists only inside this test.
    registerComponent<Replayer>("AnimTestReplayer");
    door->add<Replayer>();
    anim->play("Ev");
    // 150 frames are 2.5 s: the clip ends and restarts at 1 and 2 s, which gives two Counts and
    // three Steps, and the third pass is still running.
    test::run(*world, 150);
    EXPECT_EQ(count("Count:3"), 2);
    EXPECT_EQ(count("Step"), 3) << "each replay is a new pass";
    EXPECT_TRUE(anim->isPlaying());
}

// A curve without a path acts on the animated object itself, and "AnimProbe.intensity" names a
// component and its reflected field. Numbers are blended between keys, while true and false hold
// until the next key's time.
TEST_F(AnimationTest, AnimatesReflectedFieldsAndActive) {
    SceneObject* lamp = scene.create("Lamp", door);
    auto* probe = door->add<test::AnimProbe>();
    auto clip = test::clipFrom("Flicker", R"({"curves": [
        {"property": "AnimProbe.intensity", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]},
        {"property": "AnimProbe.lit", "keys": [{"time": 0, "value": false}, {"time": 0.5, "value": true}]},
        {"path": "Lamp", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.75, "value": false}]}]})");
    Animation* anim = animated(door, {clip});
    anim->play("Flicker");
    test::run(*world, 15);
    // A quarter of the way from 0 to 2. The lit key at 0.5 isn't reached yet, so lit must still be
    // false.
    EXPECT_NEAR(probe->intensity, 0.5f, 1e-4f);
    EXPECT_FALSE(probe->lit);
    test::run(*world, 15);
    EXPECT_NEAR(probe->intensity, 1.0f, 1e-4f);
    // Frame 30 lands exactly on the key, and a key counts from its own time on.
    EXPECT_TRUE(probe->lit);
    EXPECT_TRUE(lamp->activeSelf());
    test::run(*world, 15);
    // The lamp goes off on frame 45, at 0.75 s.
    EXPECT_FALSE(lamp->activeSelf());
    test::run(*world, 15);
    EXPECT_FLOAT_EQ(probe->intensity, 2.0f);
}

// The fixture's helper switches automatic play off, so this component is added by hand and keeps
// the default. 45 degrees after 30 frames also shows that no frame is lost before the clip begins.
TEST_F(AnimationTest, PlaysAutomaticallyAtStart) {
    auto* anim = door->add<Animation>();
    anim->clip = swing;
    test::run(*world, 30);
    EXPECT_TRUE(anim->isPlaying("Swing"));
    EXPECT_NEAR(yaw(hinge), 45.0f, 0.01f);
}

// Copies a door whose clip is already 20 frames in. The copy must not take over the playing state,
// and its curves must move its own hinge: 10 frames give it 15 degrees while the original reaches
// 30 frames and 45.
TEST_F(AnimationTest, ASpawnedCopyAnimatesItsOwnParts) {
    auto* anim = door->add<Animation>();
    anim->playAutomatically = false;
    anim->clip = swing;
    anim->play();
    test::run(*world, 20);
    SceneObject* copy = scene.instantiate(*door, vec3(5, 0, 0), quat(1, 0, 0, 0));
    SceneObject* copyHinge = copy->findChild("Hinge");
    auto* copyAnim = copy->get<Animation>();
    EXPECT_FALSE(copyAnim->isPlaying()) << "a copy starts stopped";
    copyAnim->play();
    test::run(*world, 10);
    EXPECT_NEAR(yaw(copyHinge), 15.0f, 0.01f);
    EXPECT_NEAR(yaw(hinge), 45.0f, 0.01f) << "the original goes on by itself";
}

// Drives the component through its reflected operations, with the clip named as text. These have
// to reach the same methods as the direct calls in the other tests.
TEST_F(AnimationTest, ReflectedOperationsPlayAndStopByName) {
    auto* anim = door->add<Animation>();
    anim->playAutomatically = false;
    anim->clip = swing;
    const TypeInfo& type = anim->type();
    ASSERT_EQ(type.name, "Animation");
    std::vector<std::string> errors;
    ASSERT_TRUE(callOperation(*anim, *type.operation("Play"), "Swing", &errors));
    EXPECT_TRUE(anim->isPlaying("Swing"));
    callOperation(*anim, *type.operation("Stop"), "", &errors);
    EXPECT_FALSE(anim->isPlaying());
    callOperation(*anim, *type.operation("Play"), "", &errors);
    EXPECT_TRUE(anim->isPlaying("Swing")) << "no name: the default clip";
    // A cross-fade to the clip that is already playing must not stop it.
    callOperation(*anim, *type.operation("CrossFade"), "Swing", &errors);
    EXPECT_TRUE(anim->isPlaying("Swing"));
    // An unknown name is reported by the return value alone.
    EXPECT_FALSE(anim->play("Missing"));
}

// One curve points to a part that doesn't exist. It must be passed over without stopping the curve
// beside it, which takes the hinge from y = 2 to 3 in half a second.
TEST_F(AnimationTest, MissingTargetsAreSkipped) {
    auto clip = test::clipFrom("Partial", R"({"curves": [
        {"path": "Nowhere", "property": "localPosition", "keys": [{"time": 0, "value": [9, 9, 9]}]},
        {"path": "Hinge", "property": "localPosition", "keys": [{"time": 0, "value": [0, 2, 0]}, {"time": 1, "value": [0, 4, 0]}]}]})");
    Animation* anim = animated(door, {clip});
    anim->play("Partial");
    test::run(*world, 30);
    EXPECT_NEAR(hinge->localPosition().y, 3.0f, 1e-4f);
    // The curve without a target must not fall back to the animated object.
    EXPECT_EQ(door->localPosition(), vec3(0));
    // A part added later is found the next time the clip is played.
    SceneObject* nowhere = scene.create("Nowhere", door);
    // Targets are looked up when a pass begins, so the clip has to be stopped and played again to
    // find the new part.
    anim->stop();
    anim->play("Partial");
    test::run(*world, 1);
    EXPECT_EQ(nowhere->localPosition(), vec3(9));
}

// Loads both animation components from scene text and checks that each field arrives: clips by
// asset name, the wrap mode by its word, and references by object path. The second half checks
// that bad values make the load fail with a message for each.
TEST_F(AnimationTest, ScenesSetTheFields) {
    std::vector<std::string> errors;
    auto loaded = SceneLoader::loadText(*world, "T", R"({"objects": [
        {"name": "Door", "components": [{"type": "Animation", "clip": "examples/DoorSwing",
            "clips": ["examples/HeadBob"], "playAutomatically": false, "wrapMode": "pingpong"}],
         "children": [{"name": "Head"}]},
        {"name": "Watcher", "components": [{"type": "HeadLookAt", "bone": {"ref": "Door/Head"},
            "target": {"ref": "Door"}, "maxAngle": 45, "speed": 60, "weight": 0.5}]}]})",
                                        errors);
    ASSERT_TRUE(loaded) << (errors.empty() ? "" : errors[0]);
    auto* anim = loaded->findPath("Door")->get<Animation>();
    ASSERT_TRUE(anim && anim->clip);
    EXPECT_EQ(anim->clip->name, "examples/DoorSwing");
    ASSERT_EQ(anim->clips.size(), 1u);
    EXPECT_EQ(anim->clips[0]->name, "examples/HeadBob");
    EXPECT_FALSE(anim->playAutomatically);
    EXPECT_EQ(anim->wrapMode, WrapMode::PingPong);
    // Clips from files play by their own names; the asset names still work.
    EXPECT_TRUE(anim->play("HeadBob"));
    EXPECT_TRUE(anim->isPlaying("HeadBob"));
    EXPECT_TRUE(anim->isPlaying("examples/HeadBob"));
    // Play by asset name replaces the running clip just as play by the clip's own name does.
    EXPECT_TRUE(anim->play("examples/DoorSwing"));
    EXPECT_TRUE(anim->isPlaying("DoorSwing"));
    EXPECT_FALSE(anim->isPlaying("HeadBob"));
    auto* look = loaded->findPath("Watcher")->get<HeadLookAt>();
    ASSERT_TRUE(look);
    // Compared by address, so the reference must lead to this very object and not to another of
    // the same name.
    EXPECT_EQ(look->bone.get(), loaded->findPath("Door/Head"));
    EXPECT_EQ(look->target.get(), loaded->findPath("Door"));
    EXPECT_EQ(look->maxAngle, 45);
    EXPECT_EQ(look->speed, 60);
    EXPECT_EQ(look->weight, 0.5f);

    loaded = SceneLoader::loadText(*world, "T", R"({"objects": [{"name": "D", "components": [
        {"type": "Animation", "clip": "examples/Nothing", "wrapMode": "sometimes"}]}]})",
                                   errors);
    EXPECT_FALSE(loaded);
    // Both bad fields are reported by the one load; the first doesn't hide the second.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("no asset 'examples/Nothing' in clips"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("expected a wrap mode"), std::string::npos) << errors[1];
}

// The fixture above adds the animation service by hand. This test has makeWorld set up the full
// world instead and checks that the service is there, and that a clip loaded from a file moves a
// child and fires its event.
TEST(AnimationServiceTest, EveryWorldHasItAndAnimatesHeadless) {
    auto world = test::makeWorld(true);
    ASSERT_TRUE(world->service<AnimationService>());
    Scene& scene = world->emptyScene();
    SceneObject* player = scene.create("Player");
    SceneObject* camera = scene.create("Camera", player);
    auto* probe = player->add<test::AnimProbe>();
    auto* anim = player->add<Animation>();
    // Nothing calls play: the clip starts through the component's default automatic play.
    anim->clip = world->assets().load<AnimationClip>("examples/HeadBob");
    ASSERT_TRUE(anim->clip);
    test::run(*world, 15);  // a quarter of a second: the low point of the bob
    EXPECT_NEAR(camera->localPosition().y, 1.55f, 1e-4f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Step"}));
}

}  // namespace
}  // namespace orv
