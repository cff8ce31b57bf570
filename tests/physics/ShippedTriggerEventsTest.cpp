// Every trigger event of recorded games on the shipped house, against the
// events the same games gave when they were recorded, in 1/60 s frames with
// Orvella hunting: a walk about the house (tests/data/trigger_walk.txt), and
// five minutes in bed, in which she catches the player day after day.
//
// Each object with a collider logs what its components are told: enter and
// exit one line each, in the order they came; the stays of a pair as runs of
// consecutive physics steps with as many a step. To record the log anew (only after a change that
// is meant to change the game), run this test with ORVELLA_RECORD_TRIGGERS=1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "app/InputScript.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/Days.h"
#include "game/Paused.h"
#include "support/TestWorld.h"

namespace orv::test {
namespace {

// The log of the whole game, shared by every listener.
struct TriggerLog {
    uint64_t step = 0;  // physics steps since the start
    std::vector<std::string> lines;
    // An object with two colliders on the same other hears its stay twice a step.
    std::map<std::string, int> stepStays;
    struct Run {
        size_t line;
        uint64_t first, last;
        int perStep;
    };
    std::map<std::string, Run> runs;  // the open run of stays of each receiver and other

    static std::string name(const Collider& c) { return c.object().path() + ":" + c.type().name; }

    void event(char kind, const SceneObject& self, const Collider& other) {
        std::string who = self.path() + " <- " + name(other);
        if (kind == 'S') ++stepStays[who];
        else lines.push_back(std::to_string(step) + " " + kind + " " + who);
    }
    // After each physics step: its stays extend the runs of the step before or start new ones.
    void endStep() {
        for (auto& [who, count] : stepStays) {
            auto it = runs.find(who);
            if (it != runs.end() && it->second.last + 1 == step && it->second.perStep == count) {
                it->second.last = step;
                continue;
            }
            if (it != runs.end()) close(it->second);
            runs[who] = {lines.size(), step, step, count};
            lines.push_back(who);
        }
        stepStays.clear();
        ++step;
    }
    void close(const Run& r) {
        lines[r.line] = std::to_string(r.first) + "-" + std::to_string(r.last) + " S" + std::to_string(r.perStep) +
                        " " + lines[r.line];
    }
    std::string text() {
        for (auto& [who, run] : runs) close(run);
        runs.clear();
        std::string out;
        for (auto& l : lines) out += l + "\n";
        return out;
    }
};

class TriggerListener : public Component {
public:
    TriggerLog* log = nullptr;
    void onTriggerEnter(Collider& other) override { log->event('E', object(), other); }
    void onTriggerStay(Collider& other) override { log->event('S', object(), other); }
    void onTriggerExit(Collider& other) override { log->event('X', object(), other); }
};

// Counts the physics steps; added last, it runs after the physics service.
class StepClock : public Service {
public:
    explicit StepClock(TriggerLog& log) : log_(log) {}
    void fixedStep(float) override { log_.endStep(); }

private:
    TriggerLog& log_;
};

void listenAll(SceneObject& o, TriggerLog& log) {
    if (o.get<Collider>() && !o.get<TriggerListener>()) o.add<TriggerListener>()->log = &log;
    for (SceneObject* child : o.children()) listenAll(*child, log);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct RecordedGame {
    const char* script;  // in tests/data, or none
    int seconds;
    const char* reference;
};

class ShippedTriggerEvents : public ::testing::TestWithParam<RecordedGame> {};

// The log of one game; its last line is the day it reached.
std::string play(const RecordedGame& game) {
    Paused::IsPaused = false;
    auto world = makeWorld(true);
    TriggerLog log;
    world->addService(std::make_unique<StepClock>(log));
    world->settings().writeInt("Orvella", 1);
    world->settings().writeInt("Diff", 2);
    // The house of the present version, as the menu's first run leaves the settings.
    world->settings().writeInt("CURVERSION", 2);
    InputScript script;
    std::string error;
    if (*game.script) {
        EXPECT_TRUE(script.parse(readFile(ORVELLA_TEST_DATA "/" + std::string(game.script)), error)) << error;
    }
    EXPECT_TRUE(world->loadSceneNow("Scene"));

    const double frame = 1.0 / 60;
    int lastDay = 0;
    for (int i = 0; i < game.seconds * 60; ++i) {
        // Objects made during the game listen from the frame after.
        if (Scene* s = world->scene())
            for (SceneObject* root : s->roots()) listenAll(*root, log);
        world->input.beginFrame();
        EXPECT_TRUE(script.applyDue(*world, i * frame, error)) << error;
        world->step(float(frame));
        if (Days* days = world->scene() ? world->scene()->findComponent<Days>(true) : nullptr)
            lastDay = days->CurrentDay;
    }
    log.lines.push_back("day " + std::to_string(lastDay) + " after " + std::to_string(log.step) + " steps");
    Paused::IsPaused = false;
    return log.text();
}

TEST_P(ShippedTriggerEvents, SendsTheRecordedEvents) {
    std::string events = play(GetParam());
    const std::string reference = ORVELLA_TEST_DATA "/" + std::string(GetParam().reference);
    if (std::getenv("ORVELLA_RECORD_TRIGGERS")) {
        std::ofstream(reference) << events;
        GTEST_SKIP() << "recorded " << reference;
    }
    std::string expected = readFile(reference);
    ASSERT_FALSE(expected.empty()) << reference << " is missing";
    // Line by line, so that a difference names its step and its pair.
    std::istringstream got(events), want(expected);
    std::string a, b;
    for (int line = 1; std::getline(want, b); ++line) {
        ASSERT_TRUE(std::getline(got, a)) << "the game ends early, at line " << line << "; expected: " << b;
        ASSERT_EQ(a, b) << "line " << line;
    }
    EXPECT_FALSE(std::getline(got, a)) << "more events than recorded: " << a;
}

INSTANTIATE_TEST_SUITE_P(Games, ShippedTriggerEvents,
                         ::testing::Values(RecordedGame{"trigger_walk.txt", 180, "trigger_events_walk.txt"},
                                           RecordedGame{"", 300, "trigger_events_in_bed.txt"}),
                         [](const auto& info) { return *info.param.script ? "Walk" : "InBed"; });

}  // namespace
}  // namespace orv::test
