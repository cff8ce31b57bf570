/*
 * Keeps the state of the house's puzzles and turns each solved step into its visible result. The
 * operations are called from outside when an item is used: they set a flag, then play a clip, swap
 * objects or drop a prop. Each frame, update watches what several steps build up together, such as
 * placed parts, screw counts, the fuel level and the locks of the main door, and acts once a set
 * is complete. Longer effects run as sequences beside it. Most references may be unset, in which
 * case that part of the result is skipped.
 */
#include "interaction/HandlePuzzles.h"

#include "engine/core/MeshRenderer.h"
#include "engine/core/World.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/Days.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"
#include "game/TextManager.h"
#include "interaction/AnimatedStuff.h"
#include "interaction/Lamp.h"
#include "interaction/PickRay.h"
#include "player/Collaborators.h"

namespace orv {

namespace {

// The lamps are painted red in start and turn green one by one, when their wire is cut, the USB is
// placed or the remote is opened.
const vec4 red(1, 0, 0, 1), green(0, 1, 0, 1);

// An unset reference counts as not shown, so a set with a missing part does not complete. The
// object's own active flag is read, not that of its parents.
bool shown(const Ref<SceneObject>& o) { return o && o->activeSelf(); }

void play(const Ref<Animation>& anim, const char* clip) {
    if (Animation* a = anim.get()) a->play(clip);
}

void playOwnAudio(const Ref<Animation>& anim) {
    if (AudioSource* s = anim ? anim->object().get<AudioSource>() : nullptr) s->play();
}

// The prop's rigid body stops being kinematic: it drops under gravity.
void fall(const Ref<SceneObject>& o) {
    Rigidbody* body = o ? o->get<Rigidbody>() : nullptr;
    if (!body) return;
    body->isKinematic = false;
    // A body that has come to rest may be asleep, and would then hang in place until something
    // touched it.
    body->wakeUp();
}

template <class T>
T* own(const Ref<SceneObject>& o) {
    return o ? o->get<T>() : nullptr;
}

}  // namespace

void HandlePuzzles::start() {
    // What lives outside the house is found when the game starts.
    if (!Days_) Days_ = scene().findComponent<Days>(true);
    if (!Ray_) Ray_ = scene().findComponent<PickRay>(true);
    // The gauge is searched for under the ray's own button, so Ray_ has to be resolved before this
    // line.
    if (!FuelMeterUI && Ray_ && Ray_->FuelTankButton)
        if (SceneObject* gauge = Ray_->FuelTankButton->findChild("FuelMeter")) FuelMeterUI = gauge->get<Image>();
    if (!Grandpa) Grandpa = scene().findIncludingInactive("GranpaParent");  // off until his first spawn
    if (!AiMom) AiMom = scene().findIncludingInactive("MomSpider");  // she waits hidden until the player comes down
    if (!EnemyController_) EnemyController_ = scene().findIncludingInactive("EnemyController");
    if (!TBF) TBF = collab::holderOf(scene(), "TriggerBrokeFloor");
    if (!RewardedT)
        if (SceneObject* reward = scene().findIncludingInactive("RewardedT")) RewardedT = reward->get<Text>();
    for (const Ref<SceneObject>* lamp : {&L1, &L2, &LightPC, &LightRemote}) paintLamp(lamp->get(), red);
    // The rope gets a material of its own because followValues changes its tiling and texture
    // every frame. Without a renderer rope_ stays unset, and only the rope's position and scale
    // are followed.
    if (MeshRenderer* r = Barbwire ? Barbwire->getInChildren<MeshRenderer>(true) : nullptr) rope_ = &ownMaterial(*r);
}

// ---- Operations ----

void HandlePuzzles::OpenHatchSpiderCellar() {
    SpiderCellarDone = true;
    play(HatchSpiderCellar, "luckaVRopen");
}

void HandlePuzzles::WheelCrankRotate() {
    WheelCrankPlaced = true;
    // The spider is told of her new way as soon as the crank is in place, without waiting for the
    // opening clip to end.
    collab::call(AiMom.get(), "AI_MomSpider", "AddNewNav");
    play(WheelCrankAction, "SpiderGrindOpen");
}

void HandlePuzzles::WoodenStickPlaced() {
    PlacedStick = true;
    play(IronDoors, "RotateSpinLock");
}

void HandlePuzzles::UseRustyPadlock() {
    UsedRustyPadlock = true;
    fall(PadlockRusty);
}

void HandlePuzzles::CutChains() {
    UsedChainCutter = true;
    play(IronDoors, "cutChain");
}

void HandlePuzzles::OpenIronDoors() {
    OpenedIronDoors = true;
    setShown(TriggerLeave, true);
    play(IronDoors, "openIrondoors");
}

// CutWire1 and CutWire2 are both among the locks that doorLocksOpen asks for at every difficulty.
void HandlePuzzles::CuttingWire1() {
    CutWire1 = true;
    setShown(Cable1, false);
    setShown(Cable1B, true);
    paintLamp(L1.get(), green);
}

void HandlePuzzles::CuttingWire2() {
    CutWire2 = true;
    setShown(Cable2, false);
    setShown(Cable2B, true);
    paintLamp(L2.get(), green);
}

void HandlePuzzles::CutAtticWires() {
    CutAtticWire = true;
    setShown(AtticCable, false);
    setShown(AtticCableB, true);
}

void HandlePuzzles::UseWPKey() {
    UsedWPKey = true;
    play(CrossBowDoor, "VapenDoorOpen");
    playOwnAudio(CrossBowDoor);
    setShown(CrossBowStuff, true);
}

// No flag is set here; the placed book and the call to the enemy controller are the whole result.
void HandlePuzzles::PutBook() {
    setShown(BookPlaced, true);
    collab::call(EnemyController_.get(), "EnemyController", "MomFreed");
}

void HandlePuzzles::UseBattery() {
    UsedBattery = true;
    setShown(BatteryPlaced, true);
    play(BatteryAnim, "BatteryLockOpen");
    spawnNoiseAt(BatteryPlaced);
    if (Animation* lever = BatterySpak.get()) {
        // The lever may still be playing the refusal from NoBattery, so that is stopped before the
        // accepting clip starts.
        lever->stop();
        lever->play("BattSpakOK");
    }
}

// A failed try moves the lever and changes no puzzle state, so it can be repeated freely.
void HandlePuzzles::NoBattery() { play(BatterySpak, "BattSpakNotOK"); }

void HandlePuzzles::UsePadlockKey() {
    UsedPadlockKey = true;
    fall(HanglockDoor);
    fall(HangBom);
}

void HandlePuzzles::UsePadlockKey2() {
    usedPadlockForPort = true;
    fall(HangLockPort);
}

void HandlePuzzles::OpenPort() {
    openedPort = true;
    play(GaragePort, "garageportOpen");
    if (AudioSource* s = AudioGP.get()) s->play();
}

void HandlePuzzles::UseElecKey() {
    usedElecKey = true;
    play(DoorPanel, "OpenCoilDoor");
    playOwnAudio(DoorPanel);
}

void HandlePuzzles::OpenTrunkCarKey() {
    UsedCarKey = true;
    if (AnimatedStuff* trunk = CarTrunk.get()) trunk->OpenAction();
}

void HandlePuzzles::PlaceMelon() {
    PlacedMelon = true;
    setShown(MelonPlace, true);
}

void HandlePuzzles::PlacePlank() {
    usedPlank = true;
    if (TBF) collab::call(TBF.get(), "TriggerBrokeFloor", "BreakPlanks");
    setShown(TriggerPlanks, false);
    setShown(HighlightPL, false);
    setShown(PlankPL, true);
}

void HandlePuzzles::UseSpecialKey() {
    UsedSpecialKey = true;
    play(SlidingDoorAttic, "vind2DoorOpen");
    play(AtticLockPlace, "vind2LockOpen");
    setShown(DropFixDis, false);
    // Grandpa walks up to the attic from now on.
    Json list = collab::read(Grandpa.get(), "AI_Grandpa", "Waypoints");
    // The route is read as a value, extended and written back whole. If it cannot be read as a
    // list, or the new waypoint is unset, grandpa keeps his old route. Each call appends the
    // waypoint once more.
    if (list.is_array() && NewNavGranpa) {
        list.push_back(writeObjectRef(NewNavGranpa.get()));
        collab::write(Grandpa.get(), "AI_Grandpa", "Waypoints", list);
    }
}

void HandlePuzzles::CarBatteryPlace() {
    PlacedCarBattery = true;
    setShown(CarBatteryInPlace, true);
}

void HandlePuzzles::EnginePlace() {
    PlacedEnginePart = true;
    setShown(EnginePartPlace, true);
}

void HandlePuzzles::UseSparkplug() {
    usedSparkPlug = true;
    setShown(PlacedSparkplug, true);
}

void HandlePuzzles::PlaceUSB() {
    PlacedUSB = true;
    setShown(DataUSBPlaced, true);
    paintLamp(LightPC.get(), green);
    setShown(NoDataT, false);
    setShown(YesDataT, true);
}

// The four picture operations only show their picture; paintings() notices when all of them hang,
// in whatever order they were placed.
void HandlePuzzles::PlaceP1() { setShown(Pic1, true); }
void HandlePuzzles::PlaceP2() { setShown(Pic2, true); }
void HandlePuzzles::PlaceP3() { setShown(Pic3, true); }
void HandlePuzzles::PlaceP4() { setShown(Pic4, true); }

// IsRecharging is set at once, but RechargedRobot follows only at the end of the sequence, about
// 13.5 seconds later.
void HandlePuzzles::StartRecharging() {
    IsRecharging = true;
    startSequence(RechargeRobot());
}

void HandlePuzzles::UsePlayhouse() {
    usedPlayhouseKey = true;
    fall(LekhusPadlock);
    // The animation has to be enabled as well as the name changed: the door ray knows openables by
    // their object names.
    if (AnimatedStuff* door = own<AnimatedStuff>(LekhusDoor)) door->EnabledAnim = true;
    if (LekhusDoor) LekhusDoor->setName("LekhusDoor");  // an ordinary door from now on
}

void HandlePuzzles::UseCode() {
    UsedCode = true;
    fall(CodePad);
    play(CodeLock, "DlockAnim");
}

void HandlePuzzles::ExtremeUnlock() {
    OpenedExLock = true;
    setShown(EXLock, false);
    setShown(EXUnlock, true);
    // The lock is already hidden here, but its position can still be read, so the noise sounds
    // where it hung.
    spawnNoiseAt(EXLock);
}

// Nothing records the pull in this class, so another call plays the clips and the sound again.
void HandlePuzzles::PullBookshelf() {
    play(Bookshelf, "BookShelfMove");
    playOwnAudio(Bookshelf);
    play(SwitchBookshelf, "Tavelspak");
}

// The boards across the main door: the first blow leaves them hanging on
// their hinge, the second knocks them off it.
void HandlePuzzles::HitPlankDoor() {
    // Further blows are ignored, without a sound. doorLocksOpen asks for exactly 2, so the count
    // must not run past it.
    if (PlankHit >= 2) return;
    if (PlankHit == 0) {
        if (Rigidbody* body = own<Rigidbody>(PlankDoor)) body->isKinematic = false;
        PlankHit = 1;
    } else {
        // The first blow already freed the body from being kinematic and the hinge alone still
        // holds it. The hinge has to go first; fall then wakes the body so that it drops.
        if (HingeJoint* hinge = own<HingeJoint>(PlankDoor)) scene().destroy(hinge);
        fall(PlankDoor);
        PlankHit = 2;
    }
    if (PlankDoor && SmashPlank) playClipAtPoint(world(), SmashPlank, PlankDoor->position());
}

void HandlePuzzles::OpenSafe() {
    UsedSafeKey = true;
    play(SafeDoorAnim, "safeDoorOpen");
    playOwnAudio(SafeDoorAnim);
}

// Only the flag changes here; doorLocksOpen does not ask for it.
void HandlePuzzles::MasterKeyUsed() { UsedMaster = true; }

void HandlePuzzles::OpenRemote() {
    usedRemote = true;
    setShown(HandleIn, false);
    setShown(HandleOut, true);
    setShown(SoundEffectRemote, true);
    if (SmallDoor) SmallDoor->setName("SmallDoor");  // an ordinary door from now on
    paintLamp(LightRemote.get(), green);
}

// Puts a copy of the noise template where the given object stands. Without an object or a template
// nothing is made.
void HandlePuzzles::spawnNoiseAt(const Ref<SceneObject>& at) {
    if (at && !NoiseObj.empty()) scene().instantiate(NoiseObj, at->position(), at->rotation());
}

// ---- The frame ----

void HandlePuzzles::update() {
    const float dt = time().deltaTime;
    // Runs before fuel and winch change the values, so the props and the gauge show the state
    // reached in the frame before.
    followValues();
    paintings();
    fuel(dt);
    cogwheels();
    shotgun();
    winch(dt);
    fan(dt);
    // Once free, the door stays free: the locks are no longer checked, even if a setting that
    // doorLocksOpen reads changes later.
    if (!IsDoorFree && doorLocksOpen()) IsDoorFree = true;
    screwSets();
}

// The well's rope, bucket, handle and wheel, and the fuel gauge, stand where
// their values say; the values themselves only change while a button is held.
void HandlePuzzles::followValues() {
    if (SceneObject* rope = Barbwire.get()) {
        rope->setLocalPosition(vec3(138.145f, ValueWireY, -105.0274f));
        rope->setLocalScale(vec3(0.6335936f, 0.6335936f, ScaleBarbWire));
        if (rope_) {
            rope_->textureScale = vec2(Tilling1, 1);
            // The setting is read every frame, so switching the texture set during play changes
            // the rope at once. If the chosen texture is missing, the rope keeps the one it has.
            const bool nightmare = world().settings().readInt(keys::Textures) == 1;
            if (auto& texture = nightmare ? RopeNM : RopeN) rope_->mainTexture = texture;
        }
    }
    if (SceneObject* bucket = Hink.get()) bucket->setLocalPosition(vec3(138.145f, ValueHinkCurrentY, -105.0274f));
    if (SceneObject* handle = WinchHandleThere.get()) handle->setLocalEulerAngles(vec3(0, 50, ValueWinchZ));
    if (SceneObject* wheel = WheelHold.get()) wheel->setLocalEulerAngles(vec3(0, 50, WheelCurrentValZ));
    if (Image* gauge = FuelMeterUI.get()) gauge->SetFillAmount(FuelMeter);
}

void HandlePuzzles::paintings() {
    Days* days = Days_.get();
    // ExtraDay doubles as the mark that the reward was given, so the four pictures pay out once.
    // Without a Days component nothing happens, since the extra day could not be recorded.
    if (!days || days->ExtraDay || !shown(Pic1) || !shown(Pic2) || !shown(Pic3) || !shown(Pic4)) return;
    days->ExtraDay = true;
    // The running texts are stopped before the reward text is shown, so that the two do not
    // overlap.
    if (PickRay* ray = Ray_.get()) ray->StopSetOfTexts();
    if (Text* reward = RewardedT.get()) {
        reward->object().setActive(true);
        if (TextManager* timer = reward->object().get<TextManager>()) timer->Add();
    }
}

void HandlePuzzles::fuel(float dt) {
    AudioSource* sound = FillSound.get();
    // The pitch rises in steps as the tank fills: 1.0 below 0.3, 1.1 from 0.3 and 1.2 from 0.7. A
    // meter at 0.5 therefore sounds at 1.1.
    if (sound) sound->pitch = FuelMeter >= 0.7f ? 1.2f : FuelMeter >= 0.3f ? 1.1f : 1.0f;
    // Acts only when the wanted state differs from the present one. This runs every frame, and
    // calling play each time would keep restarting the sound.
    auto setSound = [&](bool on) {
        if (!sound) return;
        if (on && !sound->isPlaying()) sound->play();
        if (!on && sound->isPlaying()) sound->stop();
    };
    // Tested before FillingTank, so a button still held cannot overfill a full tank. Clearing
    // OpenedTank makes the cap's closing clip play once.
    if (TankFuelled) {
        setSound(false);
        if (OpenedTank) {
            play(FuelTank, "tanklockClose");
            OpenedTank = false;
        }
    } else if (FillingTank) {
        setSound(true);
        FuelMeter += SpeedFill * dt;
        // The meter is not clamped and can end slightly above 1: 0.995 plus a step of 0.01 gives
        // 1.005. The sound stops and the cap closes in the next frame, through the first branch.
        if (FuelMeter >= 1) TankFuelled = true;
    } else {
        setSound(false);
    }
}

void HandlePuzzles::cogwheels() {
    // PlacedCogwheels is set at the end, so the toy lock opens once although the two wheels stay
    // shown.
    if (PlacedCogwheels || !shown(Cogwheel1) || !shown(Cogwheel2)) return;
    play(LekhusHolder, "openToyLock");
    for (const Ref<SceneObject>* g : {&G1, &G2, &G3, &G4, &G5, &G1N, &G2N, &G3N, &G4N, &G5N}) setShown(*g, true);
    setShown(CollLekhus, false);
    PlacedCogwheels = true;
}

// Swaps the three shown parts for the finished shotgun. GotShotgun keeps this from happening again
// if the parts are shown later.
void HandlePuzzles::shotgun() {
    if (GotShotgun || !shown(P1) || !shown(P2) || !shown(P3)) return;
    setShown(DoneShotgun, true);
    for (const Ref<SceneObject>* p : {&P1, &P2, &P3}) setShown(*p, false);
    GotShotgun = true;
}

// Raises the bucket while the winch is turned. The bucket, handle, wheel, rope length and rope
// texture each have their own speed, so these have to be tuned together to look like one movement.
void HandlePuzzles::winch(float dt) {
    const bool winding = RotatingWinch && !IsUpFully;
    setShown(WinchSound, winding);
    if (!winding) return;
    ValueHinkCurrentY += HinkGetSpeed * dt;
    ValueWinchZ += SpeedWinchHandle * dt;
    WheelCurrentValZ += SpeedWheelMain * dt;
    ScaleBarbWire -= SpeedBarbWireScaleSpeed * dt;
    Tilling1 -= SpeedRevTilling * dt;
    // MaxBarbScale is the lower limit, since the rope's scale shrinks as it winds up. From a scale
    // of 1, at a speed of 0.1 and with a limit of 0.2, winding takes 8 seconds. The length of the
    // rope alone ends it, not the bucket's height.
    if (ScaleBarbWire <= MaxBarbScale) IsUpFully = true;
}

// Turns the blades and, once the cable is cut, lets them run down. The speed loses FanStopSpeed
// each second: from 100 with a FanStopSpeed of 50 it is used up after 2 seconds. RotateFan has to
// be true for the slowing to begin; it does not start or stop the turning before the cut.
void HandlePuzzles::fan(float dt) {
    if (SceneObject* blades = Fan.get()) blades->setEulerAngles(vec3(0, 90, FanRotation));
    FanRotation += SpeedRotateFan * dt;
    if (!CutAtticWire) return;
    // The last step takes the speed just below zero, and the next frame sets it to exactly zero,
    // so the blades come to rest instead of speeding up backwards.
    if (SpeedRotateFan < 0) {
        SpeedRotateFan = 0;
        RotateFan = false;
    } else if (RotateFan) {
        SpeedRotateFan -= FanStopSpeed * dt;
    }
    // The blades stop hurting as soon as the cable is cut, while they are still slowing down.
    setShown(FanCollider_, false);
    // The hum loses 1 of its volume per second, so from full volume it is silent after one second,
    // however long the blades still turn.
    if (AudioSource* hum = own<AudioSource>(Fan)) hum->volume = std::max(0.0f, hum->volume - dt);
}

// Decides which locks count. Extra locks outside the old layout ask for everything, whatever the
// difficulty. The old layout asks for the easy set and the code, and wins when both settings are
// on. Otherwise the difficulty decides: at 2, for example, the code and the battery are needed but
// OpenedExLock is not. A difficulty outside 0 to 4 keeps the door locked.
bool HandlePuzzles::doorLocksOpen() const {
    const SettingsStore& s = world().settings();
    const bool extraLocks = s.readInt(keys::EL) == 1, oldLayout = s.readInt(keys::CURVERSION) == 0;
    const int diff = s.readInt(keys::Diff);
    const bool easy = PlankHit == 2 && UsedPadlockKey && CutWire1 && CutWire2;
    if (extraLocks && !oldLayout) return easy && UsedCode && UsedBattery && OpenedExLock;
    if (oldLayout) return easy && UsedCode;
    switch (diff) {
    case 0: return easy;
    case 1: return easy && UsedCode;
    case 2: return easy && UsedCode && UsedBattery;
    case 3:
    case 4: return easy && UsedCode && UsedBattery && OpenedExLock;
    default: return false;
    }
}

// Each set of screws, counted exactly, lets its plate go once.
void HandlePuzzles::screwSets() {
    if (ScrewsPLSpiderCellar == 4 && !ScrewedPlattaSpiderCellar) {
        // The flag is set before the sequence starts, because the count stays at 4 and the next
        // frame would start it again.
        ScrewedPlattaSpiderCellar = true;
        startSequence(SpiderCellarPlate());
    }
    if (ScrewsSwitchEX == 4 && !ScrewedSwitchEX) {
        ScrewedSwitchEX = true;
        startSequence(FallAndHide(PanelSwitch));
    }
    if (ScrewsOldHouse == 2 && !ScrewedOldHouse) {
        ScrewedOldHouse = true;
        startSequence(FallAndHide(MetalRust));
    }
}

// This plate moves by a clip instead of falling as a body, so it does not use FallAndHide. The 7
// seconds leave the clip time to play before the plate is hidden.
Sequence HandlePuzzles::SpiderCellarPlate() {
    co_await wait(1);
    play(ScrewPlattaSpiderCellar, "skruvLucka");
    co_await wait(7);
    if (Animation* plate = ScrewPlattaSpiderCellar.get()) plate->object().setActive(false);
}

// The plate is taken by value because the sequence goes on long after the call has returned, and
// needs its own copy of the reference.
Sequence HandlePuzzles::FallAndHide(Ref<SceneObject> plate) {
    co_await wait(1);
    fall(plate);
    co_await wait(7);
    setShown(plate, false);
}

Sequence HandlePuzzles::RechargeRobot() {
    co_await wait(1);
    setShown(Sparking1, true);
    co_await wait(1);
    setShown(ChargeSpark1, true);
    setShown(Sparking2, true);
    co_await wait(1);
    setShown(ChargeSpark2, true);
    setShown(Sparking3, true);
    co_await wait(1);
    setShown(ChargeSpark3, true);
    setShown(Sparking4, true);
    co_await wait(1);
    setShown(ChargeSpark4, true);
    co_await wait(6.5);

    // The sparks die down, the charge first, then the sparking.
    const Ref<SceneObject>* charges[] = {&ChargeSpark1, &ChargeSpark2, &ChargeSpark3, &ChargeSpark4};
    const Ref<SceneObject>* sparks[] = {&Sparking1, &Sparking2, &Sparking3, &Sparking4};
    // Sets one volume for a whole group; the waits between the calls make the fade. Objects that
    // are unset or have no audio source are passed over.
    auto fade = [](const Ref<SceneObject>* const(&group)[4], float volume) {
        for (const Ref<SceneObject>* o : group)
            if (AudioSource* s = own<AudioSource>(*o)) s->volume = volume;
    };
    for (const Ref<SceneObject>* o : charges)
        if (ParticleSystem* p = own<ParticleSystem>(*o)) p->stop();
    fade(charges, 0.7f);
    co_await wait(0.3);
    fade(charges, 0.2f);
    co_await wait(0.3);
    fade(charges, 0);
    co_await wait(0.7);
    for (const Ref<SceneObject>* o : sparks)
        if (ParticleSystem* p = own<ParticleSystem>(*o)) p->stop();
    fade(sparks, 0.7f);
    co_await wait(0.2);
    fade(sparks, 0);
    co_await wait(0.5);

    // Set last, so that what depends on the robot waits until the sparks have gone out.
    RechargedRobot = true;
    if (Text* status = YesStatus.get()) {
        status->text = "YES";
        status->color = green;
    }
}

void HandlePuzzles::reflect(Reflector<HandlePuzzles>& r) {
// Registers every member of the lists below under its own name. A member outside those lists needs
// a line of its own further down, as the speeds and sounds have.
#define ORV_PUZZLE_REFLECT(name) r.field(#name, &HandlePuzzles::name);
    ORV_PUZZLE_FLAGS(ORV_PUZZLE_REFLECT)
    ORV_PUZZLE_COUNTERS(ORV_PUZZLE_REFLECT)
    ORV_PUZZLE_OBJECTS(ORV_PUZZLE_REFLECT)
    ORV_PUZZLE_ANIMATIONS(ORV_PUZZLE_REFLECT)
#undef ORV_PUZZLE_REFLECT
    r.field("SpeedFill", &HandlePuzzles::SpeedFill).field("HinkGetSpeed", &HandlePuzzles::HinkGetSpeed);
    r.field("SpeedWinchHandle", &HandlePuzzles::SpeedWinchHandle);
    r.field("SpeedWheelMain", &HandlePuzzles::SpeedWheelMain);
    r.field("SpeedBarbWireScaleSpeed", &HandlePuzzles::SpeedBarbWireScaleSpeed);
    r.field("SpeedRevTilling", &HandlePuzzles::SpeedRevTilling).field("MaxBarbScale", &HandlePuzzles::MaxBarbScale);
    r.field("ScaleBarbWire", &HandlePuzzles::ScaleBarbWire).field("Tilling1", &HandlePuzzles::Tilling1);
    r.field("ValueHinkCurrentY", &HandlePuzzles::ValueHinkCurrentY).field("ValueWireY", &HandlePuzzles::ValueWireY);
    r.field("ValueWinchZ", &HandlePuzzles::ValueWinchZ).field("WheelCurrentValZ", &HandlePuzzles::WheelCurrentValZ);
    r.field("SpeedRotateFan", &HandlePuzzles::SpeedRotateFan).field("FanStopSpeed", &HandlePuzzles::FanStopSpeed);
    r.field("RotateFan", &HandlePuzzles::RotateFan).field("FanRotation", &HandlePuzzles::FanRotation);
    r.field("CarTrunk", &HandlePuzzles::CarTrunk).field("AudioGP", &HandlePuzzles::AudioGP);
    r.field("FillSound", &HandlePuzzles::FillSound).field("FuelMeterUI", &HandlePuzzles::FuelMeterUI);
    r.field("RewardedT", &HandlePuzzles::RewardedT).field("YesStatus", &HandlePuzzles::YesStatus);
    r.field("Days_", &HandlePuzzles::Days_).field("Ray_", &HandlePuzzles::Ray_);
    r.field("NoiseObj", &HandlePuzzles::NoiseObj).field("SmashPlank", &HandlePuzzles::SmashPlank);
    r.field("RopeN", &HandlePuzzles::RopeN).field("RopeNM", &HandlePuzzles::RopeNM);
    // The names are plain strings, so renaming a method does not rename its operation; whatever
    // calls it by name relies on the string staying the same.
    r.op("OpenHatchSpiderCellar", &HandlePuzzles::OpenHatchSpiderCellar)
        .op("WheelCrankRotate", &HandlePuzzles::WheelCrankRotate)
        .op("WoodenStickPlaced", &HandlePuzzles::WoodenStickPlaced)
        .op("UseRustyPadlock", &HandlePuzzles::UseRustyPadlock)
        .op("CutChains", &HandlePuzzles::CutChains)
        .op("OpenIronDoors", &HandlePuzzles::OpenIronDoors)
        .op("CuttingWire1", &HandlePuzzles::CuttingWire1)
        .op("CuttingWire2", &HandlePuzzles::CuttingWire2)
        .op("CutAtticWires", &HandlePuzzles::CutAtticWires)
        .op("UseWPKey", &HandlePuzzles::UseWPKey)
        .op("PutBook", &HandlePuzzles::PutBook)
        .op("UseBattery", &HandlePuzzles::UseBattery)
        .op("NoBattery", &HandlePuzzles::NoBattery)
        .op("UsePadlockKey", &HandlePuzzles::UsePadlockKey)
        .op("UsePadlockKey2", &HandlePuzzles::UsePadlockKey2)
        .op("OpenPort", &HandlePuzzles::OpenPort)
        .op("UseElecKey", &HandlePuzzles::UseElecKey)
        .op("OpenTrunkCarKey", &HandlePuzzles::OpenTrunkCarKey)
        .op("PlaceMelon", &HandlePuzzles::PlaceMelon)
        .op("PlacePlank", &HandlePuzzles::PlacePlank)
        .op("UseSpecialKey", &HandlePuzzles::UseSpecialKey)
        .op("CarBatteryPlace", &HandlePuzzles::CarBatteryPlace)
        .op("EnginePlace", &HandlePuzzles::EnginePlace)
        .op("UseSparkplug", &HandlePuzzles::UseSparkplug)
        .op("PlaceUSB", &HandlePuzzles::PlaceUSB)
        .op("PlaceP1", &HandlePuzzles::PlaceP1)
        .op("PlaceP2", &HandlePuzzles::PlaceP2)
        .op("PlaceP3", &HandlePuzzles::PlaceP3)
        .op("PlaceP4", &HandlePuzzles::PlaceP4)
        .op("StartRecharging", &HandlePuzzles::StartRecharging)
        .op("UsePlayhouse", &HandlePuzzles::UsePlayhouse)
        .op("UseCode", &HandlePuzzles::UseCode)
        .op("ExtremeUnlock", &HandlePuzzles::ExtremeUnlock)
        .op("PullBookshelf", &HandlePuzzles::PullBookshelf)
        .op("HitPlankDoor", &HandlePuzzles::HitPlankDoor)
        .op("OpenSafe", &HandlePuzzles::OpenSafe)
        .op("MasterKeyUsed", &HandlePuzzles::MasterKeyUsed)
        .op("OpenRemote", &HandlePuzzles::OpenRemote);
}

ORV_COMPONENT(HandlePuzzles);

}  // namespace orv
