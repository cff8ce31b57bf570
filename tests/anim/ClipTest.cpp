// Clip data: reading, sampling, wrapping and which events a move crosses.
#include <gtest/gtest.h>

#include <fstream>

#include "AnimTestSupport.h"

namespace orv {
namespace {

// Checks clips as plain data, without playing them: the length and wrap mode found on reading, the
// value of a curve at a time, the mapping of running time into the clip, and the events lying on a
// stretch of running time. Two tests load clips by name through an asset database, one for the
// example files and one for an error that must point into a file. The others parse inline JSON.
// The length settled on reading is what wrapping and event crossing work with.
TEST(ClipTest, LengthIsTheLastKeyOrEventUnlessGiven) {
    auto byKeys = test::clipFrom("a", R"({"curves": [{"property": "localPosition",
        "keys": [{"time": 0, "value": [0,0,0]}, {"time": 1.25, "value": [1,0,0]}]}]})");
    // The event at 2 lies after the only key, so here the event sets the length.
    auto byEvent = test::clipFrom("b", R"({"curves": [{"property": "localPosition",
        "keys": [{"time": 0.5, "value": [0,0,0]}]}], "events": [{"time": 2, "function": "Step"}]})");
    auto given = test::clipFrom("c", R"({"length": 3, "curves": [{"property": "active",
        "keys": [{"time": 1, "value": true}]}]})");
    EXPECT_FLOAT_EQ(byKeys->length, 1.25f);
    EXPECT_FLOAT_EQ(byEvent->length, 2.0f);
    EXPECT_FLOAT_EQ(given->length, 3.0f);
    EXPECT_EQ(byKeys->wrapMode, WrapMode::Once) << "once by default";
}

TEST(ClipTest, SamplesInterpolateNumbersAndStepBools) {
    auto clip = test::clipFrom("s", R"({"curves": [
        {"property": "localPosition", "keys": [{"time": 1, "value": [0,0,0]}, {"time": 3, "value": [4,-2,8]}]},
        {"property": "AnimProbe.lit", "keys": [{"time": 0, "value": false}, {"time": 1, "value": true}, {"time": 2, "value": false}]},
        {"property": "AnimProbe.intensity", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": 1}, {"time": 1, "value": 5}]}
    ]})");
    const ClipCurve& pos = clip->curves[0];
    // A sample is a vector for every kind of curve. Single numbers and bools are read from x
    // below, with false as 0 and true as 1.
    EXPECT_EQ(pos.sample(0), vec3(0)) << "the first value holds before the first key";
    // Time 2 is half way from key 1 to key 3, so each component is half of (4, -2, 8).
    EXPECT_EQ(pos.sample(2), vec3(2, -1, 4));
    EXPECT_EQ(pos.sample(9), vec3(4, -2, 8)) << "the last value holds after the last key";
    const ClipCurve& lit = clip->curves[1];
    EXPECT_TRUE(lit.stepped);
    EXPECT_EQ(lit.sample(0.99f).x, 0);
    EXPECT_EQ(lit.sample(1.0f).x, 1);
    EXPECT_EQ(lit.sample(1.99f).x, 1) << "bools hold until the next key";
    const ClipCurve& jump = clip->curves[2];
    EXPECT_FALSE(jump.stepped);
    EXPECT_EQ(jump.sample(0.5f).x, 1);
    // There is no time between the two keys to interpolate over. The value is 1 right up to the
    // jump and the later key's 5 at it.
    EXPECT_EQ(jump.sample(1.0f).x, 5) << "two keys at one time jump to the later one";
}

TEST(ClipTest, WrapModesMapRunningTimeIntoTheClip) {
    // A length alone makes a clip. The mode is handed to clipTime for each case, so the clip's own
    // wrap mode plays no part.
    auto clip = test::clipFrom("w", R"({"length": 2, "events": []})");
    struct Case {
        WrapMode mode;
        double running;
        float expected;
    };
    // Once and ClampForever clamp to 0..2. Loop takes off whole lengths, 5.5 - 4 = 1.5, and a
    // negative time counts back from the end, -0.5 + 2 = 1.5. PingPong repeats every 4: 2.5 is 0.5
    // into the way back, so 2 - 0.5 = 1.5, and 4.5 is 0.5 into the next way forward.
    const Case cases[] = {
        {WrapMode::Once, 3.0, 2.0f},         {WrapMode::Once, -1.0, 0.0f},
        {WrapMode::ClampForever, 7.0, 2.0f}, {WrapMode::Loop, 5.5, 1.5f},
        {WrapMode::Loop, -0.5, 1.5f},        {WrapMode::PingPong, 2.5, 1.5f},
        {WrapMode::PingPong, 4.5, 0.5f},     {WrapMode::PingPong, 3.0, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(clip->clipTime(c.running, c.mode), c.expected)
            << "mode " << FieldCodec<WrapMode>::write(c.mode) << " at " << c.running;
}

TEST(ClipTest, EventsCrossedOncePerPass) {
    auto clip = test::clipFrom("e", R"({"length": 1, "events": [
        {"time": 0, "function": "A"}, {"time": 0.5, "function": "B"}, {"time": 1, "function": "C"}]})");
    // Joins the names of the crossed events in order. The stretch leaves out `from` unless
    // includeFrom is set and takes in `to`, so frames that follow each other neither lose an event
    // on their border nor fire it twice.
    auto names = [&](WrapMode mode, double from, double to, bool includeFrom) {
        std::vector<AnimationClip::Crossing> out;
        clip->eventsCrossed(mode, from, to, includeFrom, out);
        std::string s;
        for (auto& c : out) s += c.event->function;
        return s;
    };
    EXPECT_EQ(names(WrapMode::Once, 0, 0.25, true), "A") << "a pass starting at 0 includes 0";
    EXPECT_EQ(names(WrapMode::Once, 0, 0.25, false), "") << "going on from 0 does not";
    EXPECT_EQ(names(WrapMode::Once, 0.25, 0.5, false), "B") << "an event exactly at the frame's end fires";
    EXPECT_EQ(names(WrapMode::Once, 0.5, 0.75, false), "") << "and not again on the next frame";
    EXPECT_EQ(names(WrapMode::Once, 0, 1, true), "ABC");
    EXPECT_EQ(names(WrapMode::ClampForever, 1, 5, false), "") << "nothing past the end";
    EXPECT_EQ(names(WrapMode::Loop, 0, 0.25, true), "A") << "the end is not also before the first start";
    // Running time 1 is both the end of one pass, where C lies, and the start of the next, where A
    // lies. They fire in that order.
    EXPECT_EQ(names(WrapMode::Loop, 0.75, 1.25, false), "CA") << "the end and the next start both";
    // B at 0.5, C and A at 1, B at 1.5, C and A at 2, B at 2.5.
    EXPECT_EQ(names(WrapMode::Loop, 0.25, 2.75, false), "BCABCAB") << "a long move crosses several loops";
    // B at 0.5 and C at 1, nothing on the way back from 1 to 2, then A at 2, B at 2.5 and C at 3.
    // The rest up to 3.75 is on the way back again.
    EXPECT_EQ(names(WrapMode::PingPong, 0.25, 3.75, false), "BCABC") << "forward legs only: [0,1] and [2,3]";
}

TEST(ClipTest, ReadsTheExampleFiles) {
    auto world = test::makeWorld();
    std::string error;
    auto door = world->assets().load<AnimationClip>("examples/DoorSwing", &error);
    ASSERT_TRUE(door) << error;
    EXPECT_EQ(door->name, "examples/DoorSwing");
    EXPECT_FLOAT_EQ(door->length, 1.0f);
    // ASSERT, because the next lines index into the list.
    ASSERT_EQ(door->curves.size(), 1u);
    EXPECT_EQ(door->curves[0].path, "Hinge");
    EXPECT_EQ(door->curves[0].property, CurveProperty::Rotation);
    ASSERT_EQ(door->events.size(), 2u);
    EXPECT_EQ(door->events[1].argument, "knock");
    auto bob = world->assets().load<AnimationClip>("examples/HeadBob", &error);
    ASSERT_TRUE(bob) << error;
    EXPECT_EQ(bob->wrapMode, WrapMode::Loop);
    EXPECT_FLOAT_EQ(bob->length, 0.5f);
}

TEST(ClipTest, RefusesMalformedClipsWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Component types and fields are looked up while reading, so a misspelt "Nope.x" is refused
    // here and not first when the clip plays. The key values are held against the kind of property
    // too.
    const Case cases[] = {
        {R"({"curves": [{"property": "position", "keys": [{"time": 0, "value": [0,0,0]}]}]})", "unknown property"},
        {R"({"curves": [{"property": "Nope.x", "keys": [{"time": 0, "value": 1}]}]})", "unknown component type 'Nope'"},
        {R"({"curves": [{"property": "AnimProbe.nope", "keys": [{"time": 0, "value": 1}]}]})", "no field 'nope'"},
        {R"({"curves": [{"property": "localScale", "keys": []}]})", "list of keys"},
        {R"({"curves": [{"property": "localScale", "keys": [{"time": 0, "value": 1}]}]})", "three numbers"},
        {R"({"curves": [{"property": "active", "keys": [{"time": 0, "value": 1}]}]})", "true or false"},
        {R"({"curves": [{"property": "AnimProbe.intensity", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": true}]}]})", "numbers"},
        {R"({"curves": [{"property": "active", "keys": [{"time": 1, "value": true}, {"time": 0.5, "value": false}]}]})", "time order"},
        {R"({"curves": [{"property": "active", "keys": [{"time": -1, "value": true}]}]})", "negative"},
        {R"({"curves": [{"property": "active", "tangent": 1, "keys": [{"time": 0, "value": true}]}]})", "unknown key 'tangent'"},
        {R"({"length": 1, "events": [{"time": 2, "function": "Step"}]})", "after the clip's length"},
        {R"({"events": [{"time": 0, "function": ""}]})", "an event is"},
        {R"({"events": [{"time": 0, "function": "Say", "argument": [1]}]})", "argument"},
        {R"({"wrapMode": "forever"})", "wrapMode"},
        {R"({"wrapMode": "default"})", "wrapMode"},
        {R"({"speed": 2})", "unknown key 'speed'"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so that a reason cannot carry over from the one before.
        std::string error;
        EXPECT_FALSE(AnimationClip::fromJson(Json::parse(c.json), "bad", error)) << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave: " << error;
    }
}

TEST(ClipTest, FileErrorsNameTheFileAndLine) {
    auto dir = std::filesystem::temp_directory_path() / "orvella-anim-clip-test";
    std::filesystem::create_directories(dir / "clips");
    {
        // The block around the stream closes it, which puts the text on disk before the database
        // reads it.
        std::ofstream f(dir / "clips" / "Broken.json");
        f << "{\n  \"curves\": [\n    {\"property\": \"localPosition\", \"keys\": [{\"time\": 0, \"value\": [1, 2]}]}\n  ]\n}\n";
    }
    AssetDatabase db({dir});
    std::string error;
    EXPECT_FALSE(db.load<AnimationClip>("Broken", &error));
    EXPECT_NE(error.find("Broken.json:3:"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orv
