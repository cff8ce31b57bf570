// Trigger volumes: which colliders set them off, the events' order, and the
// exits of colliders that leave the world.
#include <functional>

#include "PhysicsFixture.h"

namespace orv {

// Writes every trigger event of its object as "label.event(OtherObject)".
class TriggerLog : public Component {
public:
    // Borrowed, and note() writes through it unchecked, so it has to be set before the first event
    // arrives. Logs that share one journal record the order of events across objects as well.
    std::vector<std::string>* journal = nullptr;
    std::string label;
    // Optional; lets a test act in the middle of the physics' event delivery.
    std::function<void(Collider&)> onEnter;

    void note(const char* event, Collider& other) { journal->push_back(label + "." + event + "(" + other.object().name() + ")"); }
    void onTriggerEnter(Collider& other) override {
        // Recorded before the callback runs: a callback that deactivates the other object brings
        // on an exit at once, and the journal has to show the enter ahead of it.
        note("enter", other);
        if (onEnter) onEnter(other);
    }
    void onTriggerStay(Collider& other) override { note("stay", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }
};

namespace test {
namespace {

using Journal = std::vector<std::string>;

// All logs of a test write into this one journal, so an expected list checks the order between
// objects as well as the events themselves.
struct PhysicsTriggers : PhysicsFixture {
    Journal journal;

    // Journal and label are set before any step can deliver an event. The component is returned so
    // that a test can hook onEnter or destroy it later.
    TriggerLog* log(SceneObject* o, const std::string& label) {
        auto* l = o->add<TriggerLog>();
        l->journal = &journal;
        l->label = label;
        return l;
    }
    // Empties the journal as it hands it over, so each expectation covers just what happened since
    // the last take().
    Journal take() { return std::exchange(journal, {}); }
};

TEST_F(PhysicsTriggers, EnterStayAndExitReachBothObjects) {
    SceneObject* zone = box("Zone", vec3(0), vec3(2), true);
    // The zone reaches from -1 to 1 on each axis, so at x = 5 the ball is well outside and the
    // first step has to stay silent.
    SceneObject* mover = ball("Mover", vec3(5, 0, 0));
    log(zone, "zone");
    log(mover, "mover");
    step();
    EXPECT_TRUE(take().empty());

    mover->setPosition(vec3(0.5f, 0, 0));
    step();
    EXPECT_EQ(take(), (Journal{"zone.enter(Mover)", "mover.enter(Zone)"}));
    // The step of the enter sends no stay; after it each step sends one to both sides, so two
    // steps give four entries.
    step(2);
    EXPECT_EQ(take(), (Journal{"zone.stay(Mover)", "mover.stay(Zone)", "zone.stay(Mover)", "mover.stay(Zone)"}));
    mover->setPosition(vec3(5, 0, 0));
    step();
    EXPECT_EQ(take(), (Journal{"zone.exit(Mover)", "mover.exit(Zone)"}));
    step();
    EXPECT_TRUE(take().empty());
}

TEST_F(PhysicsTriggers, SetOffByAnythingThatMovesButNotByStaticColliders) {
    // The text of a case does several jobs: it names the object, labels the zone's log and,
    // through the words in it, picks how the object is built.
    struct Case {
        const char* what;
        bool setsOff;
    };
    const Case cases[] = {
        {"static collider", false}, {"moved collider", true}, {"dynamic body", true},   {"kinematic body", true},
        {"controller", true},       {"static trigger", false}, {"moved trigger", true},
    };
    std::vector<SceneObject*> movedLater;
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string what = cases[i].what;
        // Zones stand 10 m apart, so a collider can set off just the zone of its own case.
        vec3 at(10.0f * float(i), 0, 0);
        log(box("Zone " + what, at, vec3(2), true), what);
        // These two start 5 m above their zone and are brought down after the first step. The
        // plain static ones sit inside from the start and are never moved.
        bool moved = what == "moved collider" || what == "moved trigger";
        vec3 start = moved ? at + vec3(0, 5, 0) : at;
        if (what == "controller") {
            // The journal prints the object's name, so the controller's object must carry the name
            // of its case to be found below.
            controller(at - vec3(0, 1, 0))->object().setName(what);
            continue;
        }
        // The last argument makes the ball a trigger itself, for the two cases with "trigger" in
        // their name.
        SceneObject* other = ball(what, start, 0.5f, what.find("trigger") != std::string::npos);
        if (what.find("body") != std::string::npos) {
            auto* rb = other->add<Rigidbody>();
            // Without gravity the dynamic body stays in its zone instead of falling out of it.
            rb->useGravity = false;
            rb->isKinematic = what == "kinematic body";
        }
        if (moved) movedLater.push_back(other);
    }
    // The first step sees the later movers outside their zones; only then are they shifted, so
    // that the second step finds a collider that has moved.
    step();
    for (SceneObject* o : movedLater) o->translate(vec3(0, -5, 0));
    step();

    for (const Case& c : cases) {
        std::string entered = std::string(c.what) + ".enter(" + c.what + ")";
        // Looks for one entry, such as "controller.enter(controller)", rather than comparing the
        // whole journal: cases enter in different steps, and stays in between do not matter here.
        bool found = std::find(journal.begin(), journal.end(), entered) != journal.end();
        EXPECT_EQ(found, c.setsOff) << c.what;
    }
}

TEST_F(PhysicsTriggers, ABodyAsleepInsideStaysInside) {
    floor();
    log(box("Zone", vec3(0, 1, 0), vec3(3, 2, 3), true), "zone");
    Rigidbody* crate = dynamicBox("Crate", vec3(0, 1, 0));
    step(300);
    // The test shows nothing unless the crate really sleeps, so it stops here if 300 steps were
    // not enough.
    ASSERT_TRUE(crate->isSleeping());
    // Drops the enter and the stays from the time the crate was settling.
    take();
    step(3);
    EXPECT_EQ(take(), (Journal{"zone.stay(Crate)", "zone.stay(Crate)", "zone.stay(Crate)"}));
}

TEST_F(PhysicsTriggers, LeavingTheWorldSendsTheExit) {
    enum class Action { DeactivateOther, DisableOthersCollider, DestroyOther, DestroyOthersCollider, DeactivateZone };
    struct Case {
        Action action;
        const char* name;
        Journal atOnce;        // right after the action
        Journal atFrameEnd;    // by the end of the next frame
    };
    // A deactivated object's own log hears nothing, while switching off just the collider leaves
    // both logs listening. Destruction takes effect later: the pair still gets a stay in the next
    // step, and its exit by the end of that frame.
    const Case cases[] = {
        {Action::DeactivateOther, "deactivating the other object", {"zone.exit(Mover)"}, {}},
        {Action::DisableOthersCollider, "disabling the other collider", {"zone.exit(Mover)", "mover.exit(Zone)"}, {}},
        {Action::DestroyOther, "destroying the other object", {},
         {"zone.stay(Mover)", "mover.stay(Zone)", "zone.exit(Mover)"}},
        {Action::DestroyOthersCollider, "destroying the other collider", {},
         {"zone.stay(Mover)", "mover.stay(Zone)", "zone.exit(Mover)", "mover.exit(Zone)"}},
        {Action::DeactivateZone, "deactivating the trigger's object", {"mover.exit(Zone)"}, {}},
    };
    for (const Case& c : cases) {
        // Every case starts from an empty scene, as the actions leave objects inactive or
        // destroyed.
        world->emptyScene();
        Scene& s = *world->scene();
        SceneObject* zone = s.create("Zone");
        zone->add<BoxCollider>()->isTrigger = true;
        SceneObject* mover = s.create("Mover");
        mover->setPosition(vec3(0, 5, 0));
        mover->add<SphereCollider>();
        log(zone, "zone");
        log(mover, "mover");
        step();
        mover->setPosition(vec3(0));
        step();
        // Without this enter there would be no pair to leave. Taking it here also leaves the
        // journal empty for the action.
        ASSERT_EQ(take(), (Journal{"zone.enter(Mover)", "mover.enter(Zone)"})) << c.name;

        switch (c.action) {
            case Action::DeactivateOther: mover->setActive(false); break;
            case Action::DisableOthersCollider: mover->get<SphereCollider>()->setEnabled(false); break;
            case Action::DestroyOther: s.destroy(mover); break;
            case Action::DestroyOthersCollider: s.destroy(mover->get<SphereCollider>()); break;
            case Action::DeactivateZone: zone->setActive(false); break;
        }
        // Read before any step, so whatever is found was sent from within the action's own call.
        EXPECT_EQ(take(), c.atOnce) << c.name;
        step();
        EXPECT_EQ(take(), c.atFrameEnd) << c.name;
        step();
        EXPECT_TRUE(take().empty()) << c.name << ": nothing after the exit";
    }
}

TEST_F(PhysicsTriggers, ComingBackEntersAgain) {
    SceneObject* zone = box("Zone", vec3(0), vec3(2), true);
    SceneObject* mover = ball("Mover", vec3(0, 5, 0));
    log(zone, "zone");
    step();
    mover->setPosition(vec3(0));
    step();
    // The exit comes from this call, and the step after it adds nothing. Still in place when
    // reactivated, the ball counts as a new pair and enters, with no stay.
    mover->setActive(false);
    step();
    mover->setActive(true);
    step();
    EXPECT_EQ(take(), (Journal{"zone.enter(Mover)", "zone.exit(Mover)", "zone.enter(Mover)"}));
}

TEST_F(PhysicsTriggers, EventsComeInColliderOrderExitsFirst) {
    // Created in this order, so ids grow T1, M1, T2, M2.
    SceneObject* t1 = box("T1", vec3(0), vec3(2), true);
    SceneObject* m1 = ball("M1", vec3(0, 10, 0));
    // T1 covers x from -1 to 1 and T2 from 0.5 to 2.5. They overlap each other too, yet send
    // nothing, since neither of them moves.
    SceneObject* t2 = box("T2", vec3(1.5f, 0, 0), vec3(2), true);
    SceneObject* m2 = ball("M2", vec3(0, 20, 0));
    for (SceneObject* o : {t1, m1, t2, m2}) log(o, o->name());
    step();
    m1->setPosition(vec3(0.75f, 0, 0));  // in both triggers
    m2->setPosition(vec3(-0.5f, 0, 0));  // in T1 only
    step();
    // Sorted by trigger first and then by the other collider; within a pair the trigger's object
    // hears it first. M2 entering T1 therefore comes before M1 entering T2.
    EXPECT_EQ(take(), (Journal{"T1.enter(M1)", "M1.enter(T1)", "T1.enter(M2)", "M2.enter(T1)", "T2.enter(M1)",
                               "M1.enter(T2)"}));

    m2->setPosition(vec3(2.5f, 0, 0));  // from T1 straight into T2
    step();
    // All exits come first, then the enters, then the stays, whatever the ids: T2's enter stands
    // ahead of T1's stay.
    EXPECT_EQ(take(), (Journal{"T1.exit(M2)", "M2.exit(T1)", "T2.enter(M2)", "M2.enter(T2)", "T1.stay(M1)",
                               "M1.stay(T1)", "T2.stay(M1)", "M1.stay(T2)"}));
}

TEST_F(PhysicsTriggers, ALeaverDuringTheEventsGetsNoStrayOnes) {
    SceneObject* t1 = box("T1", vec3(0), vec3(2), true);
    SceneObject* t2 = box("T2", vec3(1.5f, 0, 0), vec3(2), true);
    SceneObject* x = ball("X", vec3(0, 10, 0));
    // Limits the callback to the first enter, so that X can come back at the end without being
    // switched off again.
    bool once = true;
    log(t1, "t1")->onEnter = [&](Collider& other) {
        // Runs while X's own enter and the pair with T2 are still waiting to be delivered.
        if (std::exchange(once, false)) other.object().setActive(false);
    };
    log(t2, "t2");
    log(x, "x");
    step();
    x->setPosition(vec3(0.75f, 0, 0));
    step();
    // Its enter into T2 was still to come: it is dropped with the pair, and no exit follows.
    EXPECT_EQ(take(), (Journal{"t1.enter(X)", "t1.exit(X)"}));
    step();
    EXPECT_TRUE(take().empty());

    // X has kept its place in both triggers, so both pairs start afresh and all four enters
    // arrive.
    x->setActive(true);
    step();
    EXPECT_EQ(take(), (Journal{"t1.enter(X)", "x.enter(T1)", "t2.enter(X)", "x.enter(T2)"}));
}

// Hears what its base hears, without a hook of its own.
class InheritedLog : public TriggerLog {};

// Only components with trigger hooks are asked; the physics counts them on
// each object as they come and go, inherited hooks included.
TEST_F(PhysicsTriggers, ListenersThatComeAndGoWhileAPairOverlaps) {
    SceneObject* zone = box("Zone", vec3(0), vec3(2), true);
    SceneObject* mover = ball("Mover", vec3(0, 5, 0));
    TriggerLog* first = log(zone, "first");
    step();
    mover->setPosition(vec3(0));
    step();
    EXPECT_EQ(take(), (Journal{"first.enter(Mover)"}));

    // The pair goes on overlapping without a listener. A destroyed log is left out at once, unlike
    // a destroyed collider, whose pair still gets a stay.
    world->scene()->destroy(first);  // hears nothing more from now on
    step(2);
    EXPECT_TRUE(take().empty());

    // Added in the middle of an overlap, so its first event is a stay: the enter of this pair is
    // long past and is not sent again.
    auto* later = zone->add<InheritedLog>();
    later->journal = &journal;
    later->label = "later";
    auto* onMover = mover->add<InheritedLog>();
    onMover->journal = &journal;
    onMover->label = "mover";
    step();
    EXPECT_EQ(take(), (Journal{"later.stay(Mover)", "mover.stay(Zone)"}));
    mover->setPosition(vec3(0, 5, 0));
    step();
    EXPECT_EQ(take(), (Journal{"later.exit(Mover)", "mover.exit(Zone)"}));
}

}  // namespace
}  // namespace test
}  // namespace orv
