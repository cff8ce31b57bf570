// The house's use targets: the locks, slots, switches, cables, screws and
// exits the interaction ray rests on. Each is known by its object name (the
// cellar plate's screws by their tag) and is open only while its condition
// holds; then the interact button shows, and a press either does the
// target's work with the right item in hand or says what is missing.
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "game/Days.h"
#include "game/Paused.h"
#include "game/Show.h"
#include "interaction/ChargeBulb.h"
#include "interaction/ChargingAnimHold.h"
#include "interaction/HandlePuzzles.h"
#include "interaction/HoldUI_Gascan.h"
#include "interaction/HoldUI_Winch.h"
#include "interaction/PickRay.h"
#include "interaction/PlankFall.h"
#include "player/CameraSmack.h"
#include "player/Collaborators.h"
#include "player/FallingHolder.h"

namespace orv {

namespace {

using K = PickRay;

// An unset slot counts as an empty hand, so a reference missing from the scene leads to the
// refusal message and not to a null access.
bool held(const Ref<SceneObject>& slot) { return slot && slot->activeSelf(); }

// An object without an audio source counts as silent, so a target that has no sound is not kept
// closed by this test.
bool silent(const SceneObject& o) {
    const AudioSource* s = o.get<AudioSource>();
    return !s || !s->isPlaying();
}

// Anything but a real boolean reads as false, including whatever comes back when the component or
// field has no such value. Callers therefore treat an unreadable flag as "not set".
bool readFlag(const SceneObject* o, std::string_view type, std::string_view field) {
    Json v = collab::read(o, type, field);
    return v.is_boolean() && v.get<bool>();
}

// An unset animation counts as finished, so it does not keep the targets that wait for it closed.
bool animating(const Ref<Animation>& anim) { return anim && anim->isPlaying(); }

void playClip(SceneObject& o, const char* clip) {
    if (Animation* a = o.get<Animation>()) a->play(clip);
}

// A field of another component that refers to an object: whether that
// object is shown.
bool refShown(const Scene& scene, const Json& ref) {
    // A reference is expected as a JSON object whose "ref" entry is a string path. Any other shape
    // means there is no object, and so nothing shown.
    if (!ref.is_object() || !ref.contains("ref")) return false;
    // The path is resolved anew on each call and no pointer is kept, so an object that has since
    // gone simply reads as not shown.
    const SceneObject* o = scene.findPath(ref["ref"].get<std::string>());
    return o && o->activeSelf();
}

// The messages of the locks that want a key or a tool.
constexpr const char* needPliers = "I need cutting pliers";
constexpr const char* needPadlockKey = "I need a padlock key";
constexpr const char* needHammer = "I need a Hammer";
constexpr const char* needScrewdriver = "I need a screwdriver";
constexpr const char* cantEscape = "I can't escape yet";

}  // namespace

// Part of the open condition of the locks that refuse with a sound on this object's source. While
// a clip still plays there, such a lock is no target: its button is not shown and its refusal
// cannot pile up on itself.
bool PickRay::ownAudioSilent() const { return silent(object()); }

// Ends a successful use by hiding what useTarget showed. It does not close the target itself: if
// the target's condition still holds, the next look at it brings the button back, so each act must
// also change a flag, a name, a tag or the object.
void PickRay::close() {
    StopSetOfTexts();
    setShown(Ring, false);
}

// Takes the item out of the hand for good: hiding the slot is all that losing an item means, and
// no drop is spawned. Drop1 goes too, because the hand is now empty. It takes a member pointer so
// that callers can pick the slot from a table.
void PickRay::consume(Ref<SceneObject> PickRay::*slot) {
    setShown(this->*slot, false);
    setShown(Drop1, false);
}

// The common procedure of an open target: the interact button shows, and a
// press does `act` when `has` holds, or shows the refusal with its sound.
void PickRay::useTarget(bool has, const std::function<void()>& act, const char* refusal, Sound refusalSound) {
    // This part runs on every look, pressed or not. Everything below the buttonClicked test
    // happens once per press.
    TurnOffItemTexts();
    setShown(Ring, true);
    if (!buttonClicked) return;
    // Cleared before either outcome, so one press gives one act or one refusal. Left set, it would
    // repeat the message on every frame. It also means that code needing to see the press must run
    // before useTarget is called.
    buttonClicked = false;
    if (has) {
        // The act runs before this function returns, so the callers' lambdas may capture their
        // locals by reference. Storing the function for later would leave those references
        // dangling.
        act();
        return;
    }
    // The refusal may be null for targets that are usable with any hand, and the sound is null
    // unless the caller names one.
    if (refusal) ShowMessage(refusal);
    if (refusalSound) play(this->*refusalSound);
}

// The targets in the order they are matched; the first open one wins.
bool PickRay::useTargets(SceneObject& hit) {
    // Nearly all conditions below read the puzzle state, so without it no target is open.
    HandlePuzzles* hpp = HP.get();
    if (!hpp) return false;
    HandlePuzzles& hp = *hpp;
    const std::string& name = hit.name();
    auto closeWith = [this](Sound sound) {
        close();
        if (sound) play(this->*sound);
    };
    // The cables accept either tool, while the chain further down accepts H_CC alone.
    const bool pliers = held(H_CP) || held(H_CC);

    // A name that matches with a failed condition does not end the search: it falls through the
    // rest of the chain and normally reaches the final return false. A lock that is done, or whose
    // refusal sound still plays, thus shows no button and leaves the request untouched.
    if (name == "LuckaVRclosed" && !hp.SpiderCellarDone && ownAudioSilent()) {
        useTarget(held(H_SPIDERK), [&] {
            consume(&K::H_SPIDERK);
            hp.OpenHatchSpiderCellar();
            close();
        }, "I need a spider key", &K::LockedSafe);
    } else if (name == "WheelCrankCollider" && !hp.WheelCrankPlaced) {
        useTarget(held(H_WC), [&] {
            consume(&K::H_WC);
            hp.WheelCrankRotate();
            close();
        }, "I need a wheel crank");
    } else if (name == "ironDoorLock" && !hp.PlacedStick && !animating(hp.IronDoors)) {
        // The three iron door targets (lever, chain, the doors themselves) all wait until the
        // IronDoors animation has ended, so no step starts in the middle of another's movement.
        useTarget(held(H_WS), [&] {
            consume(&K::H_WS);
            hp.WoodenStickPlaced();
            close();
        }, "I need a some sort of lever");
    } else if (name == "PadlockSpiderCellar" && !hp.UsedRustyPadlock) {
        useTarget(held(H_RPK), [&] {
            consume(&K::H_RPK);
            hp.UseRustyPadlock();
            closeWith(&K::UsedKey);
        }, "I need a some sort of padlock key");
    } else if (name == "PlaceWinchHandleColl") {
        useTarget(held(H_WH), [&] {
            consume(&K::H_WH);
            // No flag guards this target. Removing its box is what stops the ray from finding it,
            // otherwise the spot would go on asking for a handle after it was placed.
            if (BoxCollider* box = hit.get<BoxCollider>()) scene().destroy(box);
            setShown(hp.WinchHandleThere, true);
            close();
        }, "I need a winch handle");
    } else if (name == "Kabel" && !hp.CutWire1) {
        useTarget(pliers, [&] {
            hp.CuttingWire1();
            close();
        }, needPliers);
    } else if (name == "Kabel2" && !hp.CutWire2) {
        useTarget(pliers, [&] {
            hp.CuttingWire2();
            close();
        }, needPliers);
    } else if (name == "KabelFan" && !hp.CutAtticWire) {
        useTarget(pliers, [&] {
            hp.CutAtticWires();
            close();
        }, needPliers);
    } else if (name == "WeaponLockerDoor" && !hp.UsedWPKey && ownAudioSilent()) {
        useTarget(held(H_WK), [&] {
            hp.UseWPKey();
            close();
        }, "I need a weapon key", &K::LockedSafe);
    } else if (name == "BookPlace") {
        useTarget(held(H_BO), [&] {
            hp.PutBook();
            consume(&K::H_BO);
            close();
            // The new name matches no branch, which is what closes this target: it has no flag in
            // its condition.
            hit.setName("InteractedAlready!");
        }, "Maybe I can put something here");
    } else if (name == "MeatPlate" && !MeatPlaced) {
        useTarget(held(H_MEAT), [&] {
            collab::call(collab::holderOf(scene(), "AtticSpider"), "AtticSpider", "MeatIsThere");
            consume(&K::H_MEAT);
            close();
            // This flag is kept on the ray itself, not in HandlePuzzles, and closes the plate to
            // further use.
            MeatPlaced = true;
        }, "An empty plate");
    } else if (name == "HardBatteryDoorLocker" && !hp.UsedBattery) {
        // Must come before useTarget, which clears buttonClicked; afterwards the press could no
        // longer be seen here.
        if (!held(H_BA) && buttonClicked) hp.NoBattery();
        useTarget(held(H_BA), [&] {
            consume(&K::H_BA);
            hp.UseBattery();
            close();
        }, "I need a battery");
    } else if (name == "HangLock" && !hp.UsedPadlockKey) {
        // There is no consume here: the garage lock below asks for the same H_PK slot.
        useTarget(held(H_PK), [&] {
            hp.UsePadlockKey();
            closeWith(&K::UsedKey);
        }, needPadlockKey);
    } else if (name == "HangLockGarage" && !hp.usedPadlockForPort) {
        useTarget(held(H_PK), [&] {
            hp.UsePadlockKey2();
            closeWith(&K::UsedKey);
        }, needPadlockKey);
    } else if (name == "GarageportOpen" && !hp.openedPort && silent(hit)) {
        // The rattle also has to precede useTarget, which clears the press. It plays on the port's
        // own source, and the branch requires that source to be silent, so repeated presses cannot
        // restart it halfway.
        if (!hp.usedPadlockForPort && buttonClicked)
            if (AudioSource* rattle = hit.get<AudioSource>()) rattle->play();
        // No item is asked for. What counts is the flag that also closes the HangLockGarage
        // target, so the padlock has to be dealt with first.
        useTarget(hp.usedPadlockForPort, [&] {
            hp.OpenPort();
            close();
        }, "It's locked");
    } else if (name == "ElectricCoilDoor" && !hp.usedElecKey && ownAudioSilent()) {
        useTarget(held(H_EK), [&] {
            hp.UseElecKey();
            closeWith(&K::UsedKey);
        }, "I need a cabinet key", &K::LockedSafe);
    } else if (name == "RechargingBulb") {
        const bool baton = held(H_BATON);
        // Each bulb costs one charge and the baton stays in hand for the next. With ChargePoints 2
        // and RechargedSites 3, a press leaves 1 and 4, and 4 is the count the ButtonRoboSparking
        // target waits for.
        useTarget(baton && ChargePoints > 0, [&] {
            ChargePoints -= 1;
            hp.RechargedSites += 1;
            if (ChargeBulb* bulb = hit.get<ChargeBulb>()) bulb->ZapIT();
            // Without the rename the same bulb could be pressed again and counted twice.
            hit.setName("ChargedBulbYes");
            close();
        }, baton ? "I need to recharge the baton" : "I need something electric");
    } else if (name == "ColliderChargeBaton" && hp.usedElecKey && !(CAH && CAH->IsLoading)) {
        // Open only once the cabinet has been unlocked and while the coil is not loading. An unset
        // coil counts as not loading.
        useTarget(held(H_BATON), [&] {
            consume(&K::H_BATON);
            if (CAH) CAH->PlayIt();
            close();
        }, "An electric coil");
    } else if (name == "BakluckaLocked" && !hp.UsedCarKey && ownAudioSilent()) {
        useTarget(held(H_CK), [&] {
            hp.OpenTrunkCarKey();
            close();
        }, "I need a car key", &K::LockedTrunk);
    } else if (name == "CutAreaTriggerText" && !hp.PlacedMelon) {
        useTarget(held(H_ME), [&] {
            consume(&K::H_ME);
            hp.PlaceMelon();
            close();
        }, "This is a dangerous cutting tool");
    } else if (name == "_Highlight-Plank" && !hp.usedPlank) {
        useTarget(held(H_PL), [&] {
            consume(&K::H_PL);
            hp.PlacePlank();
            close();
        }, "Maybe I can use a plank");
    } else if (name == "SpecialKeyLock" && !hp.UsedSpecialKey) {
        useTarget(held(H_SPK), [&] {
            consume(&K::H_SPK);
            hp.UseSpecialKey();
            closeWith(&K::PlaceS);
        }, "I need a special key");
    } else if (name == "CarBatteryCollider" && !hp.PlacedCarBattery) {
        useTarget(held(H_CB), [&] {
            consume(&K::H_CB);
            hp.CarBatteryPlace();
            close();
        }, "I need a car battery");
    } else if (name == "EnginePartCollider" && !hp.PlacedEnginePart) {
        useTarget(held(H_EP), [&] {
            consume(&K::H_EP);
            hp.EnginePlace();
            close();
        }, "I need an engine part");
    } else if (name == "SparkplugCable" && !hp.usedSparkPlug) {
        useTarget(held(H_SP), [&] {
            consume(&K::H_SP);
            hp.UseSparkplug();
            close();
            // Destroying the target comes last, so nothing in the act touches it afterwards.
            scene().destroy(&hit);
        }, "I need a spark plug");
    } else if (name == "EngineScrewPoint") {
        useTarget(held(H_WR), [&] {
            // The count stays right because each screw point is destroyed in the same press that
            // counts it; no flag protects it from a second turn.
            hp.SkruvEngine += 1;
            closeWith(&K::Screw);
            scene().destroy(&hit);
        }, "I need a wrench");
    } else if (name == "CollPlaceData" && !hp.PlacedUSB) {
        useTarget(held(H_DATA), [&] {
            consume(&K::H_DATA);
            hp.PlaceUSB();
            closeWith(&K::PlaceS);
        }, "I need a some sort of data container");
    } else if (name == "Tavelram" && !(Days_ && Days_->ExtraDay)) {
        // The two tables run in parallel: entry i of places must fit the piece in entry i of
        // pieces. Holding H_PP3, for example, gives index 2 and so PlaceP3. A new piece needs an
        // entry in both, and the loop's bound raised.
        static constexpr Ref<SceneObject> PickRay::*pieces[] = {&K::H_PP1, &K::H_PP2, &K::H_PP3, &K::H_PP4};
        static constexpr void (HandlePuzzles::*places[])() = {&HandlePuzzles::PlaceP1, &HandlePuzzles::PlaceP2,
                                                              &HandlePuzzles::PlaceP3, &HandlePuzzles::PlaceP4};
        Ref<SceneObject> PickRay::*piece = nullptr;
        void (HandlePuzzles::*place)() = nullptr;
        for (int i = 0; i < 4; ++i)
            if (held(this->*pieces[i])) {
                piece = pieces[i];
                place = places[i];
            }
        // Both pointers are null when no piece is held, but then the act is not run, so they are
        // not used.
        useTarget(piece != nullptr, [&] {
            consume(piece);
            (hp.*place)();
            closeWith(&K::PlaceS);
        }, "There are missing painting pieces");
    } else if (name == "ButtonRoboSparking" && !hp.IsRecharging && silent(hit)) {
        useTarget(true, [&] {
            // The press always animates and clicks, but the recharge starts only with the USB
            // placed and exactly 4 sites charged. At 3 sites the player gets the click and no
            // message.
            if (hp.PlacedUSB && hp.RechargedSites == 4) {
                hp.StartRecharging();
                close();
            }
            playClip(hit, "PressButton");
            if (AudioSource* click = hit.get<AudioSource>()) click->play();
        }, nullptr);
    } else if (name == "LockedLucka" && !readFlag(WC.get(), "WeightController", "IfOpen")) {
        // This hatch only ever gives a hint; a press here cannot open it. The empty act is fine
        // because a false condition means it is not called. The hint stops once the weight
        // controller reports IfOpen.
        useTarget(false, {}, "Maybe I can put some weight on the weight plate to open this");
    } else if (name == "ColliderCogwheelPlacement") {
        // Remembered before the act, since consume hides the slot. Asking held(H_CW1) again
        // afterwards would answer no and show the second wheel in place of the first.
        const bool first = held(H_CW1);
        useTarget(first || held(H_CW2), [&] {
            consume(first ? &K::H_CW1 : &K::H_CW2);
            setShown(first ? hp.Cogwheel1 : hp.Cogwheel2, true);
            closeWith(&K::PlaceS);
        }, "There is something missing");
    } else if (name == "ColliderShotgunPieces" && !hp.GotShotgun) {
        // Parallel tables again: the held part's index also selects the model to show. H_PS2 gives
        // part 1, which shows P2. Without a part the index stays -1, and the act that would use it
        // is not run.
        static constexpr Ref<SceneObject> PickRay::*parts[] = {&K::H_PS1, &K::H_PS2, &K::H_PS3};
        static constexpr Ref<SceneObject> HandlePuzzles::*shownParts[] = {&HandlePuzzles::P1, &HandlePuzzles::P2,
                                                                          &HandlePuzzles::P3};
        int part = -1;
        for (int i = 0; i < 3; ++i)
            if (held(this->*parts[i])) part = i;
        useTarget(part >= 0, [&] {
            consume(parts[part]);
            setShown(hp.*shownParts[part], true);
            close();
        }, "There are missing shotgun parts");
    } else if (name == "LekhusPadlock" && !hp.usedPlayhouseKey) {
        useTarget(held(H_PLAYK), [&] {
            hp.UsePlayhouse();
            closeWith(&K::UsedKey);
        }, "I need a playhouse key");
    } else if (name == "DigitalPadlock" && !hp.UsedCode) {
        useTarget(held(H_CO), [&] {
            hp.UseCode();
            closeWith(&K::CodeVerify);
        }, "I need a padlock code");
    } else if (name == "Spak" && !hp.OpenedExLock) {
        useTarget(true, [&] {
            hp.ExtremeUnlock();
            playClip(hit, "Spak");
            closeWith(&K::DragSwitch);
        }, nullptr);
    } else if (name == "SpakCollider") {
        useTarget(true, [&] {
            hp.PullBookshelf();
            // The rename keeps the bookshelf from being pulled a second time.
            hit.setName("InteractedAlready!");
            close();
        }, nullptr);
    } else if (name == "planka" && hp.PlankHit != 2) {
        // The plank stays a target until PlankHit is 2, so it can take more than one blow. Each
        // needs its own press, and the hammer is not consumed.
        useTarget(held(H_HA), [&] {
            hp.HitPlankDoor();
            close();
        }, needHammer);
    } else if (name == "PlankaOH" || name == "PlankAttic") {
        useTarget(held(H_HA), [&] {
            // Closed first, so that nothing here touches the plank once BreakPlank has run.
            close();
            if (PlankFall* plank = hit.get<PlankFall>()) plank->BreakPlank();
        }, needHammer);
    } else if (name == "CameraBase") {
        useTarget(held(H_HA), [&] {
            close();
            if (CameraSmack* camera = hit.get<CameraSmack>()) camera->SmackCam();
        }, "I need to destroy this camera");
    } else if (name == "ExitDoorCollEscape" && !hp.UsedMaster && ownAudioSilent()) {
        // Three outcomes: without the key, the key message with the door's sound; with the key
        // while the door is not free, only the "can't escape" message; with both, the escape. The
        // key is consumed only in the last case.
        const bool key = held(H_MK);
        useTarget(key && hp.IsDoorFree, [&] {
            consume(&K::H_MK);
            hp.MasterKeyUsed();
            closeWith(&K::UnlockDoor);
            // Called last, after the lock's own state, the texts and the sound have been dealt
            // with.
            collab::call(collab::holderOf(scene(), "Escapes"), "Escapes", "EscapeDoor");
        }, key ? cantEscape : "I need a Master key", key ? nullptr : &K::AttemptOpenDoor);
    } else if (name == "CollEnterBody") {
        useTarget(hp.RechargedRobot, [&] {
            close();
            collab::call(collab::holderOf(scene(), "Escapes"), "Escapes", "EscapeRobo");
        }, cantEscape);
    } else if (name == "ChainCutCollider" && !hp.UsedChainCutter && !animating(hp.IronDoors)) {
        useTarget(held(H_CC), [&] {
            hp.CutChains();
            scene().destroy(&hit);
            close();
        }, "I need a chain cutter");
    } else if (name == "SafeDoor" && !hp.UsedSafeKey && ownAudioSilent()) {
        useTarget(held(H_SK), [&] {
            hp.OpenSafe();
            close();
        }, "I need a safe key", &K::LockedSafe);
    } else if (name == "LockActive") {
        useTarget(false, {}, "I need to find a switch");
    } else if ((name == "1_IronDoor_L" || name == "1_IronDoor_R") && hp.PlacedStick && hp.UsedChainCutter &&
               hp.UsedRustyPadlock && !hp.OpenedIronDoors && !animating(hp.IronDoors)) {
        // The doors need the stick placed, the chain cut and the rusty padlock opened, in whatever
        // order. If one of them is lacking, the doors show no button and give no hint; the hints
        // come from the separate lock objects.
        useTarget(true, [&] {
            hp.OpenIronDoors();
            close();
        }, nullptr);
    } else if (hit.tag() == "screwspidercellar") {
        useTarget(held(H_SD), [&] {
            hp.ScrewsPLSpiderCellar += 1;
            // These screws are known by their tag, so clearing it is what keeps one screw from
            // being counted twice.
            hit.setTag("Untagged");
            playClip(hit, "screwAnim");
            closeWith(&K::Screw);
        }, needScrewdriver);
    } else if (name == "ScrewOldHouse" || name == "ScrewOldHouse2") {
        // Chosen while the object still has its old name, because the act renames it.
        // "ScrewOldHouse2" gives "Screw2Open".
        const char* clip = name == "ScrewOldHouse" ? "Screw1Open" : "Screw2Open";
        useTarget(held(H_SD), [&] {
            hp.ScrewsOldHouse += 1;
            hit.setName("ScrewedIt");
            playClip(hit, clip);
            closeWith(&K::Screw);
        }, needScrewdriver);
    } else if (name == "SkruvSpakBox") {
        useTarget(held(H_SD), [&] {
            hp.ScrewsSwitchEX += 1;
            // This sets the name, not the tag. Any name that no branch matches would close the
            // screw just as well.
            hit.setName("Untagged");
            playClip(hit, "ELscrew");
            closeWith(&K::Screw);
        }, needScrewdriver);
    } else {
        // Either the object is no use target or its condition does not hold now.
        return false;
    }
    // True means an open target holds the view, whether or not it was pressed.
    return true;
}

// The targets after the pick-up tags: the winch and the fuel tank, held
// down with their own buttons, and the crow's bowl.
bool PickRay::holdTargets(SceneObject& hit) {
    HandlePuzzles* hp = HP.get();
    if (!hp) return false;
    const std::string& name = hit.name();
    if (name == "WinchHandleRotating" && !hp->IsUpFully) {
        setShown(T_HighlightItem, false);
        setShown(RotateWinchButton, true);
        // Follows the hold button on every frame the view rests on the handle, so letting go stops
        // the winch on the next such frame. Without the button object it never turns.
        hp->RotatingWinch = HWinchUI && HWinchUI->RotPress;
        return true;
    }
    if (name == "FuelTankCollider" && !hp->TankFuelled) {
        setShown(T_HighlightItem, false);
        // The cap opens at the first look, with no press and no can needed. OpenedTank keeps the
        // animation from starting again on each frame.
        if (!hp->OpenedTank) {
            if (Animation* tank = hp->FuelTank.get()) tank->play("tanklockOpen");
            hp->OpenedTank = true;
        }
        // The can decides which of the two buttons shows; each case hides the other's, so changing
        // what is held while looking at the tank never leaves both up.
        if (held(H_GAS)) {
            setShown(Ring, false);
            setShown(FuelTankButton, true);
            hp->FillingTank = HGasUI && HGasUI->GasPress;
        } else {
            setShown(Ring, true);
            // The request stays: the message comes back every frame until the view moves on.
            if (buttonClicked) ShowMessage("I need a gasoline can");
            setShown(FuelTankButton, false);
            // Stops a filling that was under way when the can left the hand.
            hp->FillingTank = false;
        }
        return true;
    }
    if (name == "BirdPlate") {
        // The crow's state decides; without a crow the bowl only stands there.
        const SceneObject* crowHolder = collab::holderOf(scene(), "CrowManage");
        // Any one of the three states makes the bowl unusable for now, so it returns false and
        // shows no button.
        const bool busy = refShown(scene(), collab::read(crowHolder, "CrowManage", "PutFood")) ||
                          refShown(scene(), collab::read(crowHolder, "CrowManage", "FlyToNest")) ||
                          readFlag(crowHolder, "CrowManage", "HurtTemp");
        if (busy) return false;
        // H_BS is not consumed here, so the bowl can be filled again once the crow is no longer
        // busy.
        useTarget(held(H_BS), [&] {
            collab::call(crowHolder, "CrowManage", "FillPlate");
            close();
            play(FillSeedy);
        }, "An empty bowl");
        return true;
    }
    return false;
}

// Has its own button, so it bypasses buttonClicked and useTarget and must check for itself that
// the player is free to act: not paused, falling, landing or window-jumping, and with nothing
// close in front.
void PickRay::RemoteAttempt() {
    const bool landing = FallingHolder && FallingHolder->isLanding;
    if (Paused::IsPaused || falling() || landing || readFlag(WJ.get(), "WindowJumping", "IsJumping") || !CanDropDis)
        return;
    // The click sounds before the distance is considered, so a press from too far away is heard as
    // well.
    play(ClickRemote);
    if (IsCloseRemote) {
        if (HandlePuzzles* hp = HP.get()) hp->OpenRemote();
    } else {
        ShowMessage("I need to get closer");
    }
}

}  // namespace orv
