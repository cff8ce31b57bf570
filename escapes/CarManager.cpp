/*
 * Runs the garage car as a small state machine. StartCarButton sets CarOn, and from then on update
 * offers reverse or forward according to Forward, as long as CarMoving is false. BButton and
 * FButton set both flags and give a clip to drive, whose sequence clears CarMoving once the clip's
 * length has passed. HitWall, which the front CarSensor calls during a run, counts WallHealth
 * down, and FButton reads the same count to choose the clip that ends in the escape.
 */
#include "escapes/CarManager.h"

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "escapes/Escapes.h"
#include "game/Paused.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"
#include "interaction/HandlePuzzles.h"
#include "interaction/PickRay.h"
#include "player/CarHide.h"

namespace orv {

// Every part in, and the tank full: the engine, the battery, the spark plug,
// the garage door open, and the engine's six screws.
bool CarManager::readyToStart() const {
    // Without a HandlePuzzles the car counts as not ready.
    const HandlePuzzles* p = Puzzles.get();
    return p && p->PlacedEnginePart && p->PlacedCarBattery && p->usedSparkPlug && p->openedPort && p->TankFuelled &&
           p->SkruvEngine == 6;
}

void CarManager::start() {
    if (!Puzzles) Puzzles = scene().findComponent<HandlePuzzles>(true);
}

void CarManager::StartCarButton() {
    if (!readyToStart()) {
        if (PickRay* ray = RayP.get()) ray->ShowMessage("I cannot start the car yet");
        return;
    }
    CarOn = true;
    if (RayP) setShown(RayP->Drop1, false);
    setShown(KeyInserted, true);
    // update takes this object's active state as the sign that the key is in the hand, so hiding
    // it also ends the start prompt and its key.
    setShown(HandKeyCheck, false);
    setShown(EngineStartSound, true);
    setShown(EngineWave, true);
}

void CarManager::BButton() {
    CarMoving = true;
    Forward = false;
    // Read before the flag is set on the next line, so the first reverse plays CarReverse and each
    // later one CarReverse2.
    const char* clip = SmashedWallFirst ? "CarReverse2" : "CarReverse";
    SmashedWallFirst = true;
    if (CarReverse) CarReverse->play();
    drive(clip);
}

void CarManager::FButton() {
    CarMoving = true;
    Forward = true;
    // From the default of 3, the first run starts at 3, the second at 2 and the third at 1, which
    // is the one that breaks through. The float holds whole numbers and drops by 1, so comparing
    // with == is exact.
    const bool breaking = WallHealth == 1;
    if (breaking) setShown(EscapeMusicP1, true);
    if (CarForward) CarForward->play();
    drive(breaking ? "CarEscape" : "CarForward");
}

void CarManager::drive(const char* clip) {
    if (!CarAnim) return;
    CarAnim->play(clip);
    startSequence(Drive(CarAnim->getClipLength(clip)));
}

Sequence CarManager::Drive(float length) {
    co_await wait(length);
    // The breaking hit takes WallHealth from 1 to 0 with Forward true, so CarMoving stays set and
    // the driving prompts stay hidden. This counts on HitWall having run before the clip's length
    // is over.
    if (!(Forward && WallHealth <= 0)) CarMoving = false;  // through the wall, it drives on
}

void CarManager::HitWall() {
    if (PlayerHeadAnim) PlayerHeadAnim->play("HeadForward");
    // Tests the health as it was before this hit, since the subtraction comes at the very end.
    // Hits at 3 and 2 take this branch and the hit at 1 takes the other; subtracting first would
    // break the wall one run early.
    if (WallHealth != 1) {
        setShown(CrashMotorHuv, true);
        if (SceneObject* hood = MotorHuvDown.get()) {
            if (auto* box = hood->get<BoxCollider>()) box->setEnabled(true);
            // Once it is not kinematic the physics moves the hood, so it can come loose from here
            // on, with its collider already switched on.
            if (auto* body = hood->get<Rigidbody>()) body->isKinematic = false;
            hood->setName("MotorhuvIsDanger");
        }
        if (DustEffect) DustEffect->play();
        if (CarForward) CarForward->stop();
        if (FrontDamageWall) FrontDamageWall->play();
    } else {
        if (WallR) WallR->object().setActive(false);
        setShown(BrokenWallPieces, true);
        setShown(EngineWave, false);
        if (DustEffect) DustEffect->play();
        if (FrontDamageWall) FrontDamageWall->play();
        if (CarForward) CarForward->stop();
        setShown(CarGoes, true);
        if (EscapeManager) EscapeManager->EscapeCar();
    }
    WallHealth -= 1;
}

// Only sound and head movement: the reverse ends when its clip's length has passed, not on this
// contact, and the wall's health is untouched.
void CarManager::HitBack() {
    if (EngineOffBacked) EngineOffBacked->play();
    if (PlayerHeadAnim) PlayerHeadAnim->crossFade("HeadBackward");
}

void CarManager::update() {
    setShown(CarHitTriggersKillOrvella, CarMoving);
    const Input& input = world().input;
    // Pausing blocks the keys alone; the prompts keep following the car's state.
    const bool canPress = !Paused::IsPaused;
    if (CarHide_ && CarHide_->InCar) {
        // While the car is on and standing still, exactly one of the two prompts shows. Forward
        // starts out true, so reverse is offered first, and the two then alternate as each button
        // flips the flag. A key taken here changes the prompts at the next update.
        if (!CarOn || CarMoving) {
            setShown(ReverseB, false);
            setShown(ForwardB, false);
        } else if (Forward) {
            setShown(ForwardB, false);
            setShown(ReverseB, true);
            if (canPress && input.keyDown(ReverseKey)) BButton();
        } else {
            setShown(ForwardB, true);
            setShown(ReverseB, false);
            if (canPress && input.keyDown(ForwardKey)) FButton();
        }
        // The key in the hand, though the hand is out of sight in the seat.
        const bool keyInHand = HandKeyCheck && HandKeyCheck->activeSelf();
        setShown(StartB, keyInHand);
        if (keyInHand && canPress && input.keyDown(StartKey)) StartCarButton();
    } else {
        setShown(StartB, false);
        setShown(ReverseB, false);
        setShown(ForwardB, false);
    }

    if (!WallR || !WallR->material) return;
    // Read each frame, so a changed setting shows on the wall without waiting for the next hit.
    const bool nightmare = world().settings().readInt(keys::Textures) == 1;
    std::shared_ptr<Texture> wall;
    if (WallHealth == 3) wall = nightmare ? Wall1NM : Wall1;
    else if (WallHealth == 2) wall = nightmare ? Wall2NM : Wall2;
    else if (WallHealth == 1) wall = nightmare ? Wall3NM : Wall3;
    // At 0 none of the cases above applies, so wall is null and the material keeps its last
    // texture.
    if (wall) WallR->material->mainTexture = wall;
}

void CarManager::reflect(Reflector<CarManager>& r) {
    using C = CarManager;
    r.field("WallHealth", &C::WallHealth).field("CarMoving", &C::CarMoving).field("Forward", &C::Forward);
    r.field("CarOn", &C::CarOn).field("SmashedWallFirst", &C::SmashedWallFirst);
    r.field("StartKey", &C::StartKey).field("ReverseKey", &C::ReverseKey).field("ForwardKey", &C::ForwardKey);
    r.field("Wall1", &C::Wall1).field("Wall2", &C::Wall2).field("Wall3", &C::Wall3);
    r.field("Wall1NM", &C::Wall1NM).field("Wall2NM", &C::Wall2NM).field("Wall3NM", &C::Wall3NM).field("WallR", &C::WallR);
    r.field("CrashMotorHuv", &C::CrashMotorHuv).field("EngineStartSound", &C::EngineStartSound);
    r.field("EngineWave", &C::EngineWave).field("KeyInserted", &C::KeyInserted);
    r.field("BrokenWallPieces", &C::BrokenWallPieces).field("EscapeMusicP1", &C::EscapeMusicP1);
    r.field("CarGoes", &C::CarGoes).field("HandKeyCheck", &C::HandKeyCheck);
    r.field("CarHitTriggersKillOrvella", &C::CarHitTriggersKillOrvella).field("MotorHuvDown", &C::MotorHuvDown);
    r.field("StartB", &C::StartB).field("ReverseB", &C::ReverseB).field("ForwardB", &C::ForwardB);
    r.field("EngineOffBacked", &C::EngineOffBacked).field("CarReverse", &C::CarReverse);
    r.field("CarForward", &C::CarForward).field("FrontDamageWall", &C::FrontDamageWall);
    r.field("PlayerHeadAnim", &C::PlayerHeadAnim).field("CarAnim", &C::CarAnim).field("DustEffect", &C::DustEffect);
    r.field("Puzzles", &C::Puzzles).field("EscapeManager", &C::EscapeManager).field("CarHide_", &C::CarHide_);
    r.field("RayP", &C::RayP);
    r.op("StartCarButton", &C::StartCarButton).op("BButton", &C::BButton).op("FButton", &C::FButton);
    r.op("HitWall", &C::HitWall).op("HitBack", &C::HitBack);
}
ORV_COMPONENT(CarManager);

}  // namespace orv
