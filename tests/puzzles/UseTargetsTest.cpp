// Every use target of the shipped house but the main door's (MainDoorTest),
// used like a player: empty-handed it says what it needs (with its sound),
// with the right item it does its work, keeping or using up the item.
#include <functional>

#include "engine/anim/Animation.h"
#include "interaction/ChargingAnimHold.h"
#include "puzzles/PuzzlesFixture.h"

namespace orv::test {
namespace {

using Check = std::function<bool(HandlePuzzles&, PickRay&, Scene&)>;
using Prepare = std::function<void(HandlePuzzles&)>;
using Slot = Ref<SceneObject> PickRay::*;

// Each row drives one run of the test below: the refusal half reads refusal and refusalSound, the
// success half reads the rest. Rows are filled by position, so a field added or moved here shifts
// the values of every row; the last three have defaults and may be left off.
struct TargetCase {
    const char* label;
    const char* target;  // the object's name, or "#tag"
    const char* item;    // pick-up tag; nullptr when the target needs none
    // A pointer to a PickRay member, not a value: the test reads the slot of its own ray as
    // ray().*c.slot. It is nullptr exactly in the rows without an item, and both reads are guarded
    // by c.item.
    Slot slot;
    // True means the slot must be empty after the successful use, false that the item is still
    // held.
    bool consumed;
    const char* refusal;       // nullptr: the target never refuses
    const char* refusalSound;  // "" for none
    const char* successSound;  // "" for none
    // Runs twice in a row that refuses: it must be false after the refusal and true after the
    // success, so a condition that already holds in the freshly loaded house cannot serve here.
    Check done;
    Prepare prepare = {};       // what the player did before, for the success
    bool openFirst = false;     // `prepare` is what opens the target at all
    std::function<void(Scene&)> stand = {};  // where the player stands to use it, when that matters
};

// False both for an object that does not exist and for one that is switched off. Only the object's
// own switch counts, not its parents'.
bool shown(Scene& s, const char* name) {
    SceneObject* o = s.findIncludingInactive(name);
    return o && o->activeSelf();
}

#define FLAG(f) [](HandlePuzzles& hp, PickRay&, Scene&) { return bool(hp.f); }
#define SHOWN(n) [](HandlePuzzles&, PickRay&, Scene& s) { return shown(s, n); }
// An exact count rather than "at least": with n = 1, a press that turned two screws, or counted
// one twice, fails.
#define COUNT(f, n) [](HandlePuzzles& hp, PickRay&, Scene&) { return hp.f == n; }

// Rows do not build on each other, since each test loads the house anew. That is why both old
// house screws expect a count of 1.
const TargetCase targets[] = {
    {"hatch", "LuckaVRclosed", "spiderkey", &PickRay::H_SPIDERK, true, "I need a spider key", "door_locked_rattle", "",
     FLAG(SpiderCellarDone)},
    {"wheel crank", "WheelCrankCollider", "wheelcrank", &PickRay::H_WC, true, "I need a wheel crank", "", "",
     FLAG(WheelCrankPlaced)},
    {"iron door stick", "ironDoorLock", "woodenstick", &PickRay::H_WS, true, "I need a some sort of lever", "", "",
     FLAG(PlacedStick)},
    {"rusty padlock", "PadlockSpiderCellar", "rustypadlockkey", &PickRay::H_RPK, true,
     "I need a some sort of padlock key", "", "lock_open", FLAG(UsedRustyPadlock)},
    {"winch handle", "PlaceWinchHandleColl", "brunnsvevpickup", &PickRay::H_WH, true, "I need a winch handle", "", "",
     SHOWN("WinchHandleThere")},
    {"fan cable", "KabelFan", "avbitare", &PickRay::H_CP, false, "I need cutting pliers", "", "", FLAG(CutAtticWire)},
    {"weapon locker", "WeaponLockerDoor", "weaponkey", &PickRay::H_WK, false, "I need a weapon key",
     "door_locked_rattle", "", FLAG(UsedWPKey)},
    {"book", "BookPlace", "book", &PickRay::H_BO, true, "Maybe I can put something here", "", "",
     SHOWN("BookPlaced")},
    {"meat plate", "MeatPlate", "meat", &PickRay::H_MEAT, true, "An empty plate", "", "",
     [](HandlePuzzles&, PickRay& ray, Scene&) { return ray.MeatPlaced; }},
    {"coil cabinet", "ElectricCoilDoor", "eckey", &PickRay::H_EK, false, "I need a cabinet key", "door_locked_rattle",
     "lock_open", FLAG(usedElecKey)},
    {"coil", "ColliderChargeBaton", "baton", &PickRay::H_BATON, true, "An electric coil", "", "",
     [](HandlePuzzles&, PickRay&, Scene& s) {
         // The recharge animation is the only sign looked at, and it is checked right after the
         // press with no time run in between, so it has to start within the press itself.
         SceneObject* coil = s.findIncludingInactive("ColliderChargeBaton");
         return coil->get<Animation>()->isPlaying("RechargeBaton");
     },
     [](HandlePuzzles& hp) { hp.usedElecKey = true; }, true},
    {"trunk", "BakluckaLocked", "carkey", &PickRay::H_CK, false, "I need a car key", "door_locked_rattle", "",
     [](HandlePuzzles& hp, PickRay&, Scene& s) { return hp.UsedCarKey && !s.find("Baklucka"); }},
    {"melon", "CutAreaTriggerText", "melon", &PickRay::H_ME, true, "This is a dangerous cutting tool", "", "",
     FLAG(PlacedMelon)},
    // the plank's place shows only to a player holding the plank at the top of the attic flight
    {"plank", "_Highlight-Plank", "plankawalk", &PickRay::H_PL, true, nullptr, "", "", FLAG(usedPlank), {}, false,
     [](Scene& s) {
         // Puts the player 0.4 below the plank's place, with the plank already in hand. The place
         // is inactive until then, which is why this row is let off the first activity check.
         s.findIncludingInactive("Player")->setPosition(s.findIncludingInactive("PlankPlacement")->position() +
                                                        vec3(0, -0.4f, 0));
     }},
    {"special key", "SpecialKeyLock", "specialkey", &PickRay::H_SPK, true, "I need a special key", "",
     "item_drop_wood", FLAG(UsedSpecialKey)},
    {"car battery", "CarBatteryCollider", "carbattery", &PickRay::H_CB, true, "I need a car battery", "", "",
     FLAG(PlacedCarBattery)},
    {"engine part", "EnginePartCollider", "topplock", &PickRay::H_EP, true, "I need an engine part", "", "",
     FLAG(PlacedEnginePart)},
    {"spark plug", "SparkplugCable", "sparkplug", &PickRay::H_SP, true, "I need a spark plug", "", "",
     FLAG(usedSparkPlug)},
    {"engine screw", "EngineScrewPoint", "wrench", &PickRay::H_WR, false, "I need a wrench", "", "screw_turn",
     COUNT(SkruvEngine, 1)},
    {"data slot", "CollPlaceData", "data", &PickRay::H_DATA, true, "I need a some sort of data container", "",
     "item_drop_wood", FLAG(PlacedUSB)},
    {"painting frame", "Tavelram", "tb3", &PickRay::H_PP3, true, "There are missing painting pieces", "",
     "item_drop_wood", SHOWN("Pic3")},
    {"toy lock", "ColliderCogwheelPlacement", "kugg2", &PickRay::H_CW2, true, "There is something missing", "",
     "item_drop_wood", SHOWN("Cogwheel2")},
    {"shotgun bench", "ColliderShotgunPieces", "shotgunp2", &PickRay::H_PS2, true, "There are missing shotgun parts",
     "", "", SHOWN("P2")},
    {"playhouse padlock", "LekhusPadlock", "playhousekey", &PickRay::H_PLAYK, false, "I need a playhouse key", "",
     "lock_open",
     [](HandlePuzzles& hp, PickRay&, Scene& s) {
         // The locked door is searched among inactive objects too, so merely switching it off
         // would not pass: it has to be gone from the scene, with the other door there.
         return hp.usedPlayhouseKey && s.findIncludingInactive("LekhusDoor") && !s.findIncludingInactive("LekhusDoorLocked");
     }},
    {"old house plank", "PlankaOH", "hammer", &PickRay::H_HA, false, "I need a Hammer", "", "",
     [](HandlePuzzles&, PickRay&, Scene& s) { return s.findAllWithTag("plankawalk").size() > 0 && !s.find("PlankaOH"); }},
    {"camera", "CameraBase", "hammer", &PickRay::H_HA, false, "I need to destroy this camera", "", "",
     SHOWN("Broken")},
    {"attic plank", "PlankAttic", "hammer", &PickRay::H_HA, false, "I need a Hammer", "", "",
     [](HandlePuzzles&, PickRay&, Scene& s) { return !s.find("PlankAttic"); }},
    {"chains", "ChainCutCollider", "chaincutter", &PickRay::H_CC, false, "I need a chain cutter", "", "",
     FLAG(UsedChainCutter)},
    {"safe", "SafeDoor", "safekey", &PickRay::H_SK, false, "I need a safe key", "door_locked_rattle", "",
     FLAG(UsedSafeKey)},
    {"cellar plate screw", "#screwspidercellar", "screwdriver", &PickRay::H_SD, false, "I need a screwdriver", "",
     "screw_turn", COUNT(ScrewsPLSpiderCellar, 1)},
    {"old house screw", "ScrewOldHouse", "screwdriver", &PickRay::H_SD, false, "I need a screwdriver", "",
     "screw_turn", COUNT(ScrewsOldHouse, 1)},
    {"old house screw 2", "ScrewOldHouse2", "screwdriver", &PickRay::H_SD, false, "I need a screwdriver", "",
     "screw_turn", COUNT(ScrewsOldHouse, 1)},
    {"garage door", "GarageportOpen", nullptr, nullptr, false, "It's locked", "", "", FLAG(openedPort),
     [](HandlePuzzles& hp) { hp.usedPadlockForPort = true; }},
    {"iron doors", "1_IronDoor_L", nullptr, nullptr, false, nullptr, "", "", FLAG(OpenedIronDoors),
     [](HandlePuzzles& hp) { hp.PlacedStick = hp.UsedChainCutter = hp.UsedRustyPadlock = true; }},
    {"bookshelf switch", "SpakCollider", nullptr, nullptr, false, nullptr, "", "",
     [](HandlePuzzles& hp, PickRay&, Scene& s) {
         return s.find("InteractedAlready!") && hp.Bookshelf->isPlaying("BookShelfMove");
     }},
    {"robot body", "CollEnterBody", nullptr, nullptr, false, "I can't escape yet", "", "",
     [](HandlePuzzles&, PickRay& ray, Scene&) { return !ray.T_NeedShit->object().activeSelf(); },
     [](HandlePuzzles& hp) { hp.RechargedRobot = true; }},
};

class UseTargetTest : public PuzzlesTest, public testing::WithParamInterface<TargetCase> {
protected:
    // A leading '#' is skipped and the rest looked up as a tag: "#screwspidercellar" gives the
    // first object tagged "screwspidercellar". Returns nullptr when nothing carries the tag, which
    // the test's first assertion catches.
    SceneObject* target(const char* name) {
        if (name[0] == '#') {
            auto tagged = scene().findAllWithTag(name + 1);
            return tagged.empty() ? nullptr : tagged.front();
        }
        return find(name);
    }
};

TEST_P(UseTargetTest, RefusesWithoutItsItemAndWorksWithIt) {
    const TargetCase& c = GetParam();
    load([](SettingsStore& s) { s.writeInt("Diff", 0); });
    SceneObject* t = target(c.target);
    ASSERT_TRUE(t);
    // A row with its own standing place may start hidden; the same check comes again, without the
    // exception, just before the successful use.
    ASSERT_TRUE(c.stand || t->activeInHierarchy());
    // The coil can be reached only once its cabinet is open, so its preparation has to come before
    // even the refusal.
    if (c.prepare && c.openFirst) c.prepare(hp());
    if (c.refusal) {
        lookAt(*t);
        EXPECT_TRUE(interactShown());
        press();
        EXPECT_EQ(message(), c.refusal);
        EXPECT_EQ(lastSound(), c.refusalSound);
        EXPECT_FALSE(c.done(hp(), ray(), scene())) << "a refusal changes nothing";
        run(3);
    }
    // The other preparations lift the refusal itself and so must wait until it has been seen: the
    // garage door says "It's locked" only while usedPadlockForPort is unset.
    if (c.prepare && !c.openFirst) c.prepare(hp());
    if (c.item) {
        take(c.item);
        // Without this check a pick-up that failed would look like an item used up at the end.
        ASSERT_TRUE(held(ray().*c.slot));
        // Moves the player only once the item is held, then lets the scene run so that it can
        // react before the target is checked.
        if (c.stand) c.stand(scene());
        run(1.5);
    }
    ASSERT_TRUE(t->activeInHierarchy());
    lookAt(*t);
    EXPECT_TRUE(interactShown());
    press();
    EXPECT_TRUE(c.done(hp(), ray(), scene()));
    if (c.item) {
        // The winch handle is consumed, so held must be false; the cutting pliers are not, so held
        // must be true.
        EXPECT_EQ(held(ray().*c.slot), !c.consumed) << (c.consumed ? "used up" : "kept");
    }
    // The hatch row expects a rattle at the refusal and "" here, so a sound from the refusal must
    // not still count as the last one.
    EXPECT_EQ(lastSound(), c.successSound);
    run(0.5);
}

// Test names may not hold spaces, so only letters and digits are kept: "old house screw 2" becomes
// "oldhousescrew2". Labels must still differ after that, as names within a suite have to be
// unique.
INSTANTIATE_TEST_SUITE_P(House, UseTargetTest, testing::ValuesIn(targets), [](const auto& info) {
    std::string n;
    for (const char* p = info.param.label; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
    return n;
});

}  // namespace
}  // namespace orv::test
