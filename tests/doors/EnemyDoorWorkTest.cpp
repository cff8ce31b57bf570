// The house enemies' work on the doors of the shipped house, one physics step
// at a time, with a stand-in that carries the enemy's door fields.
#include <vector>

#include "DoorsFixture.h"
#include "enemies/EnemyDoorWork.h"

namespace orv::test {
namespace {

// The door fields of a house enemy, by their names there.
struct StandIn {
    World* w = nullptr;
    World& world() { return *w; }
    Ref<SceneObject> OpenDoorRay;
    float DoorDistance = 4;
    bool IsOpeningDoor = false;
    float TimerDoorOpening = 0, TimerMaxDoor = 2, LockedDoorAttempts = 0;
    bool CanOpenClosets = false, IsInSauna = false;
    float TimerInSauna = 0, TimerSaunaMax = 0;
};

struct EnemyDoorWork : DoorsFixture {
    StandIn enemy;
    float worked = 0;  // seconds of door work done

    void SetUp() override {
        DoorsFixture::SetUp();
        enemy.w = world.get();
        enemy.OpenDoorRay = scene().create("TestEnemyEyes");
    }
    void face(const Aim& aim) { enemy.OpenDoorRay->setPositionAndRotation(aim.from, math::lookRotation(aim.direction)); }
    // One physics step of the world, then the enemy's door work for it.
    void workStep() {
        frames(1);
        workOnDoors(enemy, step);
        worked += step;
    }
    // Works until `done` holds; the seconds of work it took, or -1 after `limit`.
    template <class F>
    float workUntil(F&& done, float limit) {
        const float begin = worked;
        while (worked - begin < limit) {
            workStep();
            if (done()) return worked - begin;
        }
        return -1;
    }
};

TEST_F(EnemyDoorWork, EachKindOfOpenableIsWorkedOnAfterItsTime) {
    struct Case {
        const char* holder;
        bool canOpenClosets, openFirst;
        float after;  // -1: never worked on
    };
    const Case cases[] = {
        {"Door1", false, false, 2},                  // an ordinary door
        {"Door_Pantry", false, false, 2},            // the meat door
        {"Closet1Door", true, false, 1},             // a closet the enemy may open
        {"LockerDoor", true, false, 1},              // the garage's metal locker
        {"Closet2Door", false, false, -1},           // a closet it may not open
        {"Dining_VitrineDoorL", false, true, 0.1f},  // the open glass cabinet is closed
        {"Dining_VitrineDoorR", false, true, 0.1f},
        {"Cabinet1Door", false, false, -1},          // kitchen cupboards are left alone
        {"Door2", false, true, -1},                  // an open door is left open
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holder);
        SceneObject* leaf = leafOf(c.holder);
        ASSERT_TRUE(leaf);
        AnimatedStuff* openable = leaf->get<AnimatedStuff>();
        if (c.openFirst) {
            openable->OpenAction();
            seconds(0.6);
        }
        const std::string atRest = leaf->name();
        enemy.CanOpenClosets = c.canOpenClosets;
        face(aimAt(*leaf));
        float took = workUntil([&] { return leaf->name() == "ProcessState"; }, 3);
        if (c.after < 0) {
            EXPECT_EQ(took, -1);
            EXPECT_FALSE(enemy.IsOpeningDoor) << "it stands without working on it";
            EXPECT_EQ(enemy.TimerDoorOpening, 0);
            EXPECT_EQ(leaf->name(), atRest);
        } else {
            EXPECT_NEAR(took, c.after, 1.01f * step);
            EXPECT_EQ(enemy.TimerMaxDoor, c.after);
            EXPECT_EQ(enemy.TimerDoorOpening, 0) << "the time starts again after the action";
            seconds(0.6);
            EXPECT_EQ(leaf->name(), c.openFirst ? openable->ClosedName : openable->OpenName);
        }
        face({vec3(0, 200, 0), vec3(0, 1, 0)});  // nothing in front: all is forgotten
        workStep();
        EXPECT_FALSE(enemy.IsOpeningDoor);
    }
}

TEST_F(EnemyDoorWork, LockedDoorsAreRattledThriceThenForced) {
    struct Case {
        const char *holder, *name, *rattle, *close;
    };
    for (const Case& c : {Case{"Door_Back", "Backdoor", "InnerdoorLocked", "InnerdoorClose"},
                          Case{"Door_Attic", "InnerdoorVind", "InnerdoorLocked_1", "InnerdoorClose_1"}}) {
        SCOPED_TRACE(c.holder);
        SceneObject* leaf = leafOf(c.holder);
        Animation* anim = holder(c.holder)->get<Animation>();
        face(aimAt(*leaf));
        std::vector<float> rattles;
        float forced = -1;
        for (float t = 0; t < 5 && forced < 0; t = worked) {
            const float attemptsBefore = enemy.LockedDoorAttempts;
            workStep();
            EXPECT_TRUE(enemy.IsOpeningDoor);
            if (enemy.LockedDoorAttempts == attemptsBefore + 1) {
                rattles.push_back(worked);
                EXPECT_TRUE(anim->isPlaying(c.rattle));
            }
            if (leaf->name() == "KrellIsChased") forced = worked;
        }
        ASSERT_EQ(rattles.size(), 3u);
        EXPECT_NEAR(rattles[0], 0.8f + step / 2, 0.6f * step);
        EXPECT_NEAR(rattles[1], 1.6f + step / 2, 0.6f * step);
        EXPECT_NEAR(rattles[2], 2.4f + step / 2, 0.6f * step);
        EXPECT_NEAR(forced, 4.3f + step / 2, 0.6f * step);
        EXPECT_EQ(enemy.LockedDoorAttempts, 0);

        // Open, the door answers to no ray: the enemy stops working on it.
        workStep();
        EXPECT_FALSE(enemy.IsOpeningDoor);
        seconds(2.9);
        EXPECT_EQ(leaf->name(), "KrellIsChased");
        seconds(0.2);
        EXPECT_TRUE(anim->isPlaying(c.close));
        seconds(0.5);
        EXPECT_EQ(leaf->name(), c.name) << "locked again";
        worked = 0;
    }
}

TEST_F(EnemyDoorWork, TurningAwayRestartsTheTimeButKeepsTheAttempts) {
    SceneObject* leaf = leafOf("Door_Back");
    const Aim atDoor = aimAt(*leaf);
    face(atDoor);
    ASSERT_GT(workUntil([&] { return enemy.LockedDoorAttempts == 1; }, 1), 0);

    face({atDoor.from, vec3(0, -1, 0)});  // one step looking at the floor
    workStep();
    EXPECT_EQ(enemy.TimerDoorOpening, 0);
    EXPECT_FALSE(enemy.IsOpeningDoor);
    EXPECT_EQ(enemy.LockedDoorAttempts, 1);

    face(atDoor);
    float second = workUntil([&] { return enemy.LockedDoorAttempts == 2; }, 3);
    EXPECT_NEAR(second, 1.6f + step / 2, 0.6f * step) << "the next attempt waits for its own time";

    face({vec3(0, 200, 0), vec3(0, 1, 0)});  // nothing at all in front
    workStep();
    EXPECT_EQ(enemy.LockedDoorAttempts, 0);
}

}  // namespace
}  // namespace orv::test
