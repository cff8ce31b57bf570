#pragma once
// The state of every lock and puzzle of the house, on the object
// "HandlePuzzles": one flag or counter per lock, placement and screw, set
// once and never cleared during a game (a lock opened on day 1 stays open on
// day 5). PickRay calls the operations when the player uses an item on a
// target; the update moves what turns while a button is held (the well's
// winch, the fuel tank, the attic fan), completes the sets (painting pieces,
// cogwheels, shotgun parts, screw plates) and decides when the main door is
// free. It also runs the robot's recharge.
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Material.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"

namespace orv {

class AnimatedStuff;
class Days;
class PickRay;

// The puzzle flags and counters, all false or 0 at the start of a game.
#define ORV_PUZZLE_FLAGS(X)                                                                                        \
    X(SpiderCellarDone) X(WheelCrankPlaced) X(PlacedStick) X(UsedChainCutter) X(UsedRustyPadlock) X(OpenedIronDoors) \
    X(ScrewedPlattaSpiderCellar) X(CutWire1) X(CutWire2) X(CutAtticWire) X(UsedWPKey) X(UsedBattery)                \
    X(UsedPadlockKey) X(usedPadlockForPort) X(openedPort) X(usedElecKey) X(PlacedUSB) X(IsRecharging)                \
    X(RechargedRobot) X(usedRemote) X(GotShotgun) X(UsedCarKey) X(ScrewedOldHouse) X(UsedSpecialKey)                 \
    X(PlacedCogwheels) X(PlacedMelon) X(usedPlayhouseKey) X(IsUpFully) X(RotatingWinch) X(TankFuelled) X(OpenedTank) \
    X(FillingTank) X(usedSparkPlug) X(PlacedEnginePart) X(PlacedCarBattery) X(ScrewedSwitchEX) X(OpenedExLock)       \
    X(UsedCode) X(UsedSafeKey) X(UsedMaster) X(IsDoorFree) X(usedPlank)
#define ORV_PUZZLE_COUNTERS(X) \
    X(ScrewsPLSpiderCellar) X(RechargedSites) X(ScrewsOldHouse) X(FuelMeter) X(SkruvEngine) X(ScrewsSwitchEX) X(PlankHit)

// The props the operations show, hide or drop.
#define ORV_PUZZLE_OBJECTS(X)                                                                                       \
    X(L1) X(L2) X(LightPC) X(LightRemote) X(PadlockRusty) X(TriggerLeave) X(Cable1) X(Cable1B) X(Cable2) X(Cable2B)  \
    X(AtticCable) X(AtticCableB) X(CrossBowStuff) X(BookPlaced) X(BatteryPlaced) X(HanglockDoor) X(HangBom)          \
    X(HangLockPort) X(MelonPlace) X(TriggerPlanks) X(HighlightPL) X(PlankPL) X(DropFixDis) X(NewNavGranpa)           \
    X(CarBatteryInPlace) X(EnginePartPlace) X(PlacedSparkplug) X(DataUSBPlaced) X(NoDataT) X(YesDataT) X(Pic1)       \
    X(Pic2) X(Pic3) X(Pic4) X(LekhusPadlock) X(LekhusDoor) X(CodePad) X(EXLock) X(EXUnlock) X(PlankDoor) X(HandleIn) \
    X(HandleOut) X(SoundEffectRemote) X(SmallDoor) X(WinchHandleThere) X(WheelHold) X(Barbwire) X(Hink)             \
    X(WinchSound) X(Cogwheel1) X(Cogwheel2) X(G1) X(G2) X(G3) X(G4) X(G5) X(G1N) X(G2N) X(G3N) X(G4N) X(G5N)         \
    X(CollLekhus) X(P1) X(P2) X(P3) X(DoneShotgun) X(Fan) X(FanCollider_) X(PanelSwitch) X(MetalRust) X(Sparking1)   \
    X(Sparking2) X(Sparking3) X(Sparking4) X(ChargeSpark1) X(ChargeSpark2) X(ChargeSpark3) X(ChargeSpark4)           \
    X(Grandpa) X(AiMom) X(EnemyController_) X(TBF)

// The clip players the operations play.
#define ORV_PUZZLE_ANIMATIONS(X)                                                                                    \
    X(HatchSpiderCellar) X(WheelCrankAction) X(IronDoors) X(CrossBowDoor) X(BatteryAnim) X(BatterySpak) X(GaragePort) \
    X(DoorPanel) X(SlidingDoorAttic) X(AtticLockPlace) X(CodeLock) X(Bookshelf) X(SwitchBookshelf) X(SafeDoorAnim)    \
    X(FuelTank) X(LekhusHolder) X(ScrewPlattaSpiderCellar)

class HandlePuzzles : public Component {
public:
#define ORV_PUZZLE_FLAG_FIELD(name) bool name = false;
    ORV_PUZZLE_FLAGS(ORV_PUZZLE_FLAG_FIELD)
#undef ORV_PUZZLE_FLAG_FIELD
#define ORV_PUZZLE_COUNTER_FIELD(name) float name = 0;
    ORV_PUZZLE_COUNTERS(ORV_PUZZLE_COUNTER_FIELD)
#undef ORV_PUZZLE_COUNTER_FIELD

    // Tuning.
    float SpeedFill = 0.1f;               // fuel per second of holding the button
    float HinkGetSpeed = 4;               // the bucket's rise per second
    float SpeedWinchHandle = 50;          // degrees per second
    float SpeedWheelMain = 25;            // degrees per second
    float SpeedBarbWireScaleSpeed = 5;    // the rope's length scale, per second
    float SpeedRevTilling = 0.1f;         // the rope texture's tiling, per second
    float MaxBarbScale = 1.089923f;       // the rope's scale with the bucket up
    float ScaleBarbWire = 6.593704f;      // the rope's scale now
    float Tilling1 = 1;                   // the rope texture's tiling now
    float ValueHinkCurrentY = -30.87071f; // the bucket's height now (local)
    float ValueWireY = 4.431982f;         // the rope's height (local)
    float ValueWinchZ = -1.707547e-6f, WheelCurrentValZ = 0;  // the handle's and wheel's angles now
    float SpeedRotateFan = 3;             // degrees per second
    float FanStopSpeed = 10;              // the fan's slowing per second once its cable is cut
    bool RotateFan = true;                // the fan still slows down
    float FanRotation = 0;

    // Scene references.
#define ORV_PUZZLE_OBJECT_FIELD(name) Ref<SceneObject> name;
    ORV_PUZZLE_OBJECTS(ORV_PUZZLE_OBJECT_FIELD)
#undef ORV_PUZZLE_OBJECT_FIELD
#define ORV_PUZZLE_ANIMATION_FIELD(name) Ref<Animation> name;
    ORV_PUZZLE_ANIMATIONS(ORV_PUZZLE_ANIMATION_FIELD)
#undef ORV_PUZZLE_ANIMATION_FIELD
    Ref<AnimatedStuff> CarTrunk;
    Ref<AudioSource> AudioGP, FillSound;
    Ref<Image> FuelMeterUI;
    Ref<Text> RewardedT, YesStatus;
    Ref<Days> Days_;
    Ref<PickRay> Ray_;
    Template NoiseObj;
    std::shared_ptr<AudioClip> SmashPlank;
    std::shared_ptr<Texture> RopeN, RopeNM;

    // The operations the use targets call.
    void OpenHatchSpiderCellar();
    void WheelCrankRotate();
    void WoodenStickPlaced();
    void UseRustyPadlock();
    void CutChains();
    void OpenIronDoors();
    void CuttingWire1();
    void CuttingWire2();
    void CutAtticWires();
    void UseWPKey();
    void PutBook();
    void UseBattery();
    void NoBattery();
    void UsePadlockKey();
    void UsePadlockKey2();
    void OpenPort();
    void UseElecKey();
    void OpenTrunkCarKey();
    void PlaceMelon();
    void PlacePlank();
    void UseSpecialKey();
    void CarBatteryPlace();
    void EnginePlace();
    void UseSparkplug();
    void PlaceUSB();
    void PlaceP1();
    void PlaceP2();
    void PlaceP3();
    void PlaceP4();
    void StartRecharging();
    void UsePlayhouse();
    void UseCode();
    void ExtremeUnlock();
    void PullBookshelf();
    void HitPlankDoor();
    void OpenSafe();
    void MasterKeyUsed();
    void OpenRemote();

    // Which locks of the main door the settings require are all open.
    bool doorLocksOpen() const;

    void start() override;
    void update() override;

    static void reflect(Reflector<HandlePuzzles>& r);

private:
    void followValues();
    void paintings();
    void fuel(float dt);
    void cogwheels();
    void shotgun();
    void winch(float dt);
    void fan(float dt);
    void screwSets();
    void spawnNoiseAt(const Ref<SceneObject>& at);
    Sequence RechargeRobot();
    Sequence SpiderCellarPlate();
    Sequence FallAndHide(Ref<SceneObject> plate);

    Material* rope_ = nullptr;  // the rope's own material, whose tiling shrinks as it winds up
};

}  // namespace orv
