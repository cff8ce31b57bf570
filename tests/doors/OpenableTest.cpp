// The openables of the shipped house: they tell their state by their names,
// move by their clips, answer only at rest, and each new day shuts them.
#include <map>
#include <vector>

#include "DoorsFixture.h"
#include "game/Days.h"

namespace orv::test {
namespace {

using Openable = DoorsFixture;

// Reads an openable's state from its leaf's own name: the closed name at rest, "ProcessState"
// while a clip runs, the open name afterwards. The tests call OpenAction, CloseAction or
// AttemptClose on AnimatedStuff, let game time pass with seconds(), and then look at the name, the
// layer, the hinge's pose and what a ray meets. Time has to pass between call and check, because a
// clip takes half a second and a leaf looked at earlier still carries its moving name. The day
// test goes through Days instead, whose StartNew shuts what stands open.
int layerOf(const char* name) { return *layers::index(name); }

TEST_F(Openable, ADoorOpensAndClosesByItsName) {
    SceneObject* leaf = leafOf("Door1");
    ASSERT_TRUE(leaf);
    AnimatedStuff* door = leaf->get<AnimatedStuff>();
    SceneObject* hinge = leaf->parent();
    // Taken while the leaf is shut and cast again later, so the same line through the doorway is
    // tried against the open and the shut leaf.
    const Aim through = aimAt(*leaf);
    EXPECT_EQ(leaf->name(), "Innerdoor");
    EXPECT_EQ(leaf->layer(), layerOf("Non-Ground"));

    door->OpenAction();
    EXPECT_EQ(leaf->name(), "ProcessState");
    EXPECT_EQ(leaf->layer(), layerOf("Door"));
    // The checks fall at 0.48 s and 0.48 + 0.04 = 0.52 s, one on each side of the clip's end at
    // 0.5 s.
    seconds(0.48);
    EXPECT_EQ(leaf->name(), "ProcessState") << "still moving before its 0.5 s";
    seconds(0.04);
    EXPECT_EQ(leaf->name(), "Innerdoor2");
    EXPECT_EQ(leaf->layer(), layerOf("Non-Ground"));
    EXPECT_NEAR(hinge->localEulerAngles().y, 90, 0.5f);
    // With the door open the ray may meet nothing or something beyond the doorway; hitting this
    // leaf is the one result that fails.
    auto hit = cast(through, 2.4f);
    EXPECT_TRUE(!hit || hit->object != leaf) << "the open leaf is out of the doorway";

    door->AttemptClose();
    EXPECT_EQ(leaf->name(), "ProcessState");
    seconds(0.3);
    door->AttemptClose();  // moving: nothing, the motion is not started again
    // 0.3 + 0.22 = 0.52 s since the first AttemptClose. Had the second call started the clip
    // again, it would run until 0.8 s and the leaf would still be named "ProcessState".
    seconds(0.22);
    EXPECT_EQ(leaf->name(), "Innerdoor");
    hit = cast(through, 2.4f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, leaf) << "shut again, the leaf fills the doorway";

    door->AttemptClose();  // already shut: nothing
    EXPECT_EQ(leaf->name(), "Innerdoor");
    // The name alone would not show a clip started by mistake at rest, so the Animation on the
    // hinge's parent is asked as well.
    EXPECT_FALSE(leaf->parent()->parent()->get<Animation>()->isPlaying());
}

// Every openable of the house starts shut, can be seen by a ray, and its
// clips move it to its open name and back.
TEST_F(Openable, EveryOpenableOfTheHouseWorksByItsClips) {
    std::vector<AnimatedStuff*> all = scene().findComponents<AnimatedStuff>(true);
    ASSERT_GE(all.size(), 45u);
    // Keyed by ClosedName: these leaves start under a locked name instead of their closed one.
    // OpenAction is still called on them below and must bring them to OpenName.
    const std::map<std::string, std::string> lockedNames = {
        {"SmallDoor", "SmallDoorRemote"}, {"StealDoor", "StealDoorLocked"}, {"LekhusDoor", "LekhusDoorLocked"}};
    struct Before {
        AnimatedStuff* openable;
        vec3 position, euler;
    };
    std::vector<Before> moved;
    for (AnimatedStuff* a : all) {
        SceneObject& leaf = a->object();
        SCOPED_TRACE(leaf.path());
        EXPECT_EQ(a->OpenName, a->ClosedName + "2");
        auto locked = lockedNames.find(a->ClosedName);
        EXPECT_EQ(leaf.name(), locked == lockedNames.end() ? a->ClosedName : locked->second);
        aimAt(leaf);
        ASSERT_TRUE(a->AnimatedObject);
        for (const std::string& clip : {a->OpenAnimation, a->CloseAnimation})
            EXPECT_GT(a->AnimatedObject->getClipLength(clip), 0) << clip;
        EXPECT_TRUE(a->Audio && a->OpenSound && a->CloseSound);
        SceneObject* hinge = leaf.parent();
        ASSERT_EQ(hinge->name(), "Hinge");
        moved.push_back({a, hinge->localPosition(), hinge->localEulerAngles()});
        // Every clip starts before any time passes, so the single wait of 0.52 s after the loop
        // covers them all.
        a->OpenAction();
    }
    seconds(0.52);
    for (const Before& b : moved) {
        SceneObject* hinge = b.openable->object().parent();
        SCOPED_TRACE(b.openable->object().path());
        EXPECT_EQ(b.openable->object().name(), b.openable->OpenName);
        // Adds metres of sliding to degrees of turning, so a drawer and a door pass the same
        // check: a slide of 0.3 gives 0.3, a quarter turn gives 90, both above 0.25.
        float travel = glm::length(hinge->localPosition() - b.position) + glm::length(hinge->localEulerAngles() - b.euler);
        EXPECT_GT(travel, 0.25f) << "the clip moves the hinge";
        b.openable->CloseAction();
    }
    seconds(0.52);
    for (const Before& b : moved) {
        SCOPED_TRACE(b.openable->object().path());
        EXPECT_EQ(b.openable->object().name(), b.openable->ClosedName);
        EXPECT_NEAR(glm::length(b.openable->object().parent()->localPosition() - b.position), 0, 1e-4f);
    }
}

TEST_F(Openable, EveryNewDayShutsTheThirtySevenOpenables) {
    Days* days = scene().findComponent<Days>(true);
    ASSERT_TRUE(days);
    std::vector<AnimatedStuff*> openables;
// A field of Days that is not set still adds a null entry, so the count stays 37 and the loop
// below reports the gap.
#define ORV_DOORS_COLLECT(name) openables.push_back(days->name ? days->name->getInChildren<AnimatedStuff>(true) : nullptr);
    ORV_DAYS_OPENABLES(ORV_DOORS_COLLECT)
#undef ORV_DOORS_COLLECT
    ASSERT_EQ(openables.size(), 37u);
    for (AnimatedStuff* a : openables) ASSERT_TRUE(a);

    seconds(18);  // the first day's wake-up is over: a death may now start the next
    ASSERT_EQ(days->CurrentDay, 1);
    for (AnimatedStuff* a : openables) {
        a->object().setName(a->ClosedName);  // the playhouse key has unlocked its door
        a->OpenAction();
    }
    // The control case: opened like the rest and sent back at once, it is shut again when the new
    // day comes.
    AnimatedStuff* leftShut = openables[0];
    leftShut->CloseAction();
    seconds(0.6);
    for (AnimatedStuff* a : openables) EXPECT_EQ(a->object().name(), a == leftShut ? a->ClosedName : a->OpenName);

    days->StartNew();
    AnimatedStuff* probe = openables[1];
    float closedAfter = 0;
    // Advances one frame at a time, so the measured delay is exact to about a frame. The cap of 5
    // s turns a reset that never comes into a failed check instead of an endless loop.
    for (; probe->object().name() == probe->OpenName && closedAfter < 5; closedAfter += step) frames(1);
    EXPECT_NEAR(closedAfter, 2, 1.5f * step) << "the house is reset as the new day begins";
    EXPECT_EQ(days->CurrentDay, 2);
    EXPECT_EQ(leftShut->object().name(), leftShut->ClosedName);
    // The probe has only just begun to close here, so a clip started on this one by the same reset
    // would still be playing.
    EXPECT_FALSE(leftShut->AnimatedObject->isPlaying()) << "what was shut is left alone";
    seconds(0.6);
    for (AnimatedStuff* a : openables) EXPECT_EQ(a->object().name(), a->ClosedName) << a->object().path();
}

// The enemy-only doors and the window to jump through are in the house,
// shut, where rays see them.
TEST_F(Openable, TheLockedDoorsAndTheWindowCanBeSeen) {
    for (const char* holderName : {"Door_Back", "Door_Attic", "Door_UnderStairs", "Door_Electric", "Playhouse"}) {
        SceneObject* leaf = leafOf(holderName);
        ASSERT_TRUE(leaf) << holderName;
        aimAt(*leaf);
    }
    EXPECT_EQ(leafOf("Door_Back")->name(), "Backdoor");
    EXPECT_EQ(leafOf("Door_Attic")->name(), "InnerdoorVind");
    SceneObject* window = findChild(scene().find("House"), "Window");
    ASSERT_TRUE(window);
    aimAt(*window);
}

}  // namespace
}  // namespace orv::test
