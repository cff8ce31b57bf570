// The main door of the shipped house, used like a player: every lock refuses
// with its own words and sound without the right thing in hand, opens with
// it (keeping or using up the item as it should), and the door is free once
// the locks the difficulty asks for are open.
#include "engine/anim/Animation.h"
#include "engine/core/MeshRenderer.h"
#include "engine/physics/HingeJoint.h"
#include "puzzles/PuzzlesFixture.h"

namespace orv::test {
namespace {

// One row per lock, so a single loop can check them all. The pointers to members name the hand
// slot in PickRay and the flag in HandlePuzzles, and are applied to the live objects with .* when
// the row's turn comes.
struct LockCase {
    const char* target;
    const char* difficultyGroup;  // "" when the lock is always there
    const char* item;             // the pick-up tag of what opens it
    Ref<SceneObject> PickRay::*slot;
    // True when the lock keeps the item: the slot must then be empty after the press, otherwise
    // the item must still be in hand.
    bool consumed;
    bool HandlePuzzles::*flag;
    const char* refusal;
    const char* refusalSound;  // "" for none
    const char* successSound;  // "" for none
};

// The battery is the one item used up here. The two wires are paired with different cutters, so
// both tools get tried.
const LockCase mainDoorLocks[] = {
    {"HangLock", "", "hanglockkey", &PickRay::H_PK, false, &HandlePuzzles::UsedPadlockKey, "I need a padlock key", "",
     "lock_open"},
    {"Kabel", "", "avbitare", &PickRay::H_CP, false, &HandlePuzzles::CutWire1, "I need cutting pliers", "", ""},
    {"Kabel2", "", "chaincutter", &PickRay::H_CC, false, &HandlePuzzles::CutWire2, "I need cutting pliers", "", ""},
    {"DigitalPadlock", "Codes", "dpadlockCode", &PickRay::H_CO, false, &HandlePuzzles::UsedCode,
     "I need a padlock code", "", "code_beep"},
    {"HardBatteryDoorLocker", "Batteries", "battery", &PickRay::H_BA, true, &HandlePuzzles::UsedBattery,
     "I need a battery", "", ""},
};

class MainDoorTest : public PuzzlesTest {};

// Every round has to begin empty-handed, because its first press must be refused. The whole round
// depends on the previous one having cleared the hand.
TEST_F(MainDoorTest, EachLockRefusesEmptyHandedAndOpensWithItsItem) {
    load([](SettingsStore& s) { s.writeInt("Diff", 3); });
    for (const LockCase& c : mainDoorLocks) {
        SCOPED_TRACE(c.target);
        SceneObject* lock = find(c.target);
        ASSERT_TRUE(lock);
        ASSERT_TRUE(lock->activeInHierarchy()) << "Extreme has every lock of the door";
        lookAt(*lock);
        EXPECT_TRUE(interactShown());
        press();
        EXPECT_EQ(message(), c.refusal);
        // An empty refusalSound is a real check too: lastSound() gives "" only when the ray's
        // source has no one-shot on it.
        EXPECT_EQ(lastSound(), c.refusalSound);
        EXPECT_FALSE(hp().*c.flag);
        // 1.5 seconds are 90 frames at dt. A one-shot still on the source would be read by the
        // next lastSound() check as the answer to the wrong press.
        run(1.5);  // the lock's sound ends

        take(c.item);
        // Stops here if the pick-up failed, since the press on the lock below would only repeat
        // the refusal.
        ASSERT_TRUE(held(ray().*c.slot));
        run(1.5);  // the pick-up sound ends
        lookAt(*lock);
        press();
        EXPECT_TRUE(hp().*c.flag);
        EXPECT_EQ(held(ray().*c.slot), !c.consumed);
        EXPECT_EQ(lastSound(), c.successSound);
        // A kept item has to leave the hand before the next row. The pliers that cut Kabel also
        // cut Kabel2, so still holding them would turn the refusal expected there into a cut. The
        // battery needs no drop, as the lock has already taken it.
        if (!c.consumed) ray().CheckItemDropping();
        run(1.5);
    }
}

TEST_F(MainDoorTest, TheBoardsTakeTwoBlowsAndAThirdDoesNothing) {
    load();
    SceneObject* boards = find("planka");
    lookAt(*boards);
    press();
    EXPECT_EQ(message(), "I need a Hammer");
    take("hammer");
    lookAt(*boards);
    press();
    EXPECT_EQ(hp().PlankHit, 1);
    // A body that is no longer kinematic is moved by physics, while the joint still holds the
    // boards until the second blow removes it.
    EXPECT_FALSE(boards->get<Rigidbody>()->isKinematic) << "the boards hang on one nail";
    lookAt(*boards);
    press();
    EXPECT_EQ(hp().PlankHit, 2);
    EXPECT_FALSE(boards->get<HingeJoint>()) << "the second blow knocks them off";
    // Called directly, without aim or button, so the limit of two is checked in the method itself
    // and not through whatever the view can still hit.
    hp().HitPlankDoor();
    EXPECT_EQ(hp().PlankHit, 2);
}

TEST_F(MainDoorTest, ThePadlockKeyOpensTheDoorAndTheGarage) {
    load();
    take("hanglockkey");
    // The key is taken once, before the loop, so the garage padlock can open only if the first
    // padlock left the key in the hand.
    for (const char* lock : {"HangLock", "HangLockGarage"}) {
        lookAt(*find(lock));
        press();
        EXPECT_TRUE(held(ray().H_PK)) << lock << " leaves the key in hand";
        run(1.2);
    }
    EXPECT_TRUE(hp().UsedPadlockKey);
    EXPECT_TRUE(hp().usedPadlockForPort);
    EXPECT_FALSE(find("HangLock")->get<Rigidbody>()->isKinematic) << "the padlock drops off";
}

TEST_F(MainDoorTest, TheExitDoorKeepsTheMasterKeyUntilTheDoorIsFree) {
    // Difficulty 0 in layout 2 puts no code lock, battery lock or extra bar on the door, which
    // keeps the list of conditions to set below short.
    load([](SettingsStore& s) { s.writeInt("Diff", 0); });
    SceneObject* exit = find("ExitDoorCollEscape");
    lookAt(*exit);
    press();
    EXPECT_EQ(message(), "I need a Master key");
    EXPECT_EQ(lastSound(), "door_locked_rattle");

    run(3);  // the rattle ends
    take("exitkey");
    run(1.5);  // the pick-up sound on the ray's own source would keep the door shut
    lookAt(*exit);
    press();
    EXPECT_EQ(message(), "I can't escape yet");
    EXPECT_TRUE(held(ray().H_MK));
    EXPECT_FALSE(hp().UsedMaster);

    // Easy asks for the boards, the padlock and the two wires.
    hp().PlankHit = 2;
    // Only the state is written, and the locks themselves are left untouched. IsDoorFree is worked
    // out from these fields while frames run, so it must not be read before the next run().
    hp().UsedPadlockKey = hp().CutWire1 = hp().CutWire2 = true;
    run(3);
    EXPECT_TRUE(hp().IsDoorFree);
    lookAt(*exit);
    press();
    EXPECT_TRUE(hp().UsedMaster);
    EXPECT_FALSE(held(ray().H_MK)) << "the master key stays in the door";
    EXPECT_EQ(lastSound(), "lock_open");
}

TEST_F(MainDoorTest, ALockSoundKeepsTheOwnAudioSilentTargetsClosed) {
    load();
    lookAt(*find("ExitDoorCollEscape"));
    press();
    // Without a sounding rattle the hidden button below would prove nothing, so the test ends here
    // if it is missing.
    ASSERT_EQ(lastSound(), "door_locked_rattle");
    // While the rattle sounds, the door (and every lock that waits for silence) shows no button.
    aimedFrame();
    EXPECT_FALSE(interactShown());
    run(2.0);
    lookAt(*find("ExitDoorCollEscape"));
    EXPECT_TRUE(interactShown());
}

TEST_F(MainDoorTest, TheBatteryLeverShakesAtAnEmptyHand) {
    // Difficulty 2 is the lowest one that brings the battery lock in layout 2 without the extra
    // locks option.
    load([](SettingsStore& s) { s.writeInt("Diff", 2); });
    lookAt(*find("HardBatteryDoorLocker"));
    press();
    EXPECT_EQ(message(), "I need a battery");
    EXPECT_TRUE(hp().BatterySpak->isPlaying("BattSpakNotOK"));
}

TEST_F(MainDoorTest, TheExtraBarNeedsItsPanelUnscrewedAndItsSwitchPulled) {
    load([](SettingsStore& s) { s.writeInt("Diff", 4); });
    lookAt(*find("LockActive"));
    press();
    EXPECT_EQ(message(), "I need to find a switch");

    // All the screws share one name, so a lookup by name could not tell them apart. They are
    // gathered from the bar's children instead, and the count is asserted before screws[0] is
    // used.
    std::vector<SceneObject*> screws;
    for (SceneObject* o : find("ExtremeLock")->children())
        if (o->name() == "SkruvSpakBox") screws.push_back(o);
    ASSERT_EQ(screws.size(), 4u);
    lookAt(*screws[0]);
    press();
    EXPECT_EQ(message(), "I need a screwdriver");
    take("screwdriver");
    for (SceneObject* screw : screws) {
        lookAt(*screw);
        press();
        run(1.0);
    }
    EXPECT_EQ(hp().ScrewsSwitchEX, 4);
    run(9.0);  // the panel drops and goes
    EXPECT_FALSE(find("PanelSwitch")->activeSelf());
    lookAt(*find("Spak"));
    press();
    EXPECT_TRUE(hp().OpenedExLock);
    EXPECT_EQ(lastSound(), "switch_click");
    // The closed and the opened bar are two separate objects: pulling the switch hides one and
    // shows the other.
    EXPECT_FALSE(find("LockActive")->activeSelf());
    EXPECT_TRUE(find("EXUnlock")->activeSelf());
}

// The whole door with the extra locks on, lock by lock as a player does it,
// and out through it.
TEST_F(MainDoorTest, WithEveryLockOpenTheMasterKeyLetsThePlayerOut) {
    // Difficulty 1 alone would put just the code lock on the door besides the boards, padlock and
    // wires. EL adds the battery lock and the bar, so this run meets every lock.
    load([](SettingsStore& s) {
        s.writeInt("EL", 1);
        s.writeInt("Diff", 1);
    });
    // Takes one item, uses it on each named lock in turn and then drops it, so the next take()
    // starts with a free hand. A lock may be listed twice, as the boards are for their two blows.
    // A failed ASSERT leaves only this lambda, not the test.
    auto use = [&](const char* item, std::vector<const char*> locks) {
        take(item);
        run(1.5);
        for (const char* lock : locks) {
            SCOPED_TRACE(lock);
            lookAt(*find(lock));
            ASSERT_TRUE(interactShown());
            press();
            run(1.5);
        }
        ray().CheckItemDropping();
    };
    use("hammer", {"planka", "planka"});
    use("hanglockkey", {"HangLock"});
    use("avbitare", {"Kabel", "Kabel2"});
    use("dpadlockCode", {"DigitalPadlock"});
    use("battery", {"HardBatteryDoorLocker"});
    take("screwdriver");
    for (SceneObject* o : find("ExtremeLock")->children())
        if (o->name() == "SkruvSpakBox") {
            lookAt(*o);
            press();
        }
    ray().CheckItemDropping();
    // Leaves time for the unscrewed panel to drop away, since lookAt() accepts the switch only if
    // nothing is met before it.
    run(9);
    EXPECT_FALSE(hp().IsDoorFree) << "the bar still holds";
    lookAt(*find("Spak"));
    press();
    run(1);
    ASSERT_TRUE(hp().IsDoorFree);
    for (SceneObject* lamp : {hp().L1.get(), hp().L2.get()})
        EXPECT_EQ(lamp->get<MeshRenderer>()->material->color, vec4(0, 1, 0, 1)) << "both wire lamps are green";

    // Read before the escape, because the check below asks only that the sum grew, whatever amount
    // the settings began with.
    const float coins = world->settings().readFloat("Coins");
    take("exitkey");
    run(1.5);
    lookAt(*find("ExitDoorCollEscape"));
    press();
    EXPECT_TRUE(hp().UsedMaster);
    EXPECT_GT(world->settings().readFloat("Coins"), coins) << "the escape through the door pays";
    EXPECT_FALSE(ray().enabled()) << "and stops the player";
}

// Which locks each difficulty, option and layout puts on the door, and which
// the door then waits for.
struct DoorRule {
    // The first three are written to the settings EL, CURVERSION and Diff. The flags on the next
    // line are the locks expected to stand on the door as a result.
    int el, version, diff;
    bool code, battery, extra;
};

class DoorFreeTest : public PuzzlesTest, public testing::WithParamInterface<DoorRule> {};

TEST_P(DoorFreeTest, TheDoorWaitsForTheLocksTheSettingsPutOnIt) {
    const DoorRule rule = GetParam();
    load([&](SettingsStore& s) {
        s.writeInt("EL", rule.el);
        s.writeInt("CURVERSION", rule.version);
        s.writeInt("Diff", rule.diff);
    });
    EXPECT_EQ(find("DigitalPadlock")->activeInHierarchy(), rule.code);
    EXPECT_EQ(find("HardBatteryDoorLocker")->activeInHierarchy(), rule.battery);
    EXPECT_EQ(find("LockActive")->activeInHierarchy(), rule.extra);
    HandlePuzzles& p = hp();
    // The boards, the padlock and both wires count in every row, so they are set first and what
    // remains depends on the rule alone.
    p.PlankHit = 2;
    p.UsedPadlockKey = p.CutWire1 = p.CutWire2 = true;
    frame();
    // The optional locks are then opened one at a time. With DoorRule{0, 2, 2, true, true, false}
    // the door is held here by code and battery, after the code still by the battery, and is free
    // once the battery is set. A frame goes before each check so that IsDoorFree is worked out
    // anew.
    EXPECT_EQ(p.IsDoorFree, !rule.code && !rule.battery && !rule.extra);
    p.UsedCode = true;
    frame();
    EXPECT_EQ(p.IsDoorFree, !rule.battery && !rule.extra);
    p.UsedBattery = true;
    frame();
    EXPECT_EQ(p.IsDoorFree, !rule.extra);
    p.OpenedExLock = true;
    frame();
    EXPECT_TRUE(p.IsDoorFree);
}

// The rows with version 0 expect the code lock alone, even at difficulty 4 or with EL set. In
// versions 1 and 2 the EL rows expect all three optional locks, whatever the difficulty.
INSTANTIATE_TEST_SUITE_P(Settings, DoorFreeTest,
                         testing::Values(DoorRule{0, 2, 0, false, false, false}, DoorRule{0, 2, 1, true, false, false},
                                         DoorRule{0, 2, 2, true, true, false}, DoorRule{0, 2, 3, true, true, true},
                                         DoorRule{0, 2, 4, true, true, true}, DoorRule{0, 0, 0, true, false, false},
                                         DoorRule{0, 0, 4, true, false, false}, DoorRule{1, 0, 2, true, false, false},
                                         DoorRule{1, 1, 0, true, true, true}, DoorRule{1, 2, 1, true, true, true}));

}  // namespace
}  // namespace orv::test
