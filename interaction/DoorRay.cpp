/*
 * Looks along a ray each frame, offers a button for what it hits and carries out the press. update
 * asks actionOn for an Action; an empty one hides the button, another shows it and runs if a press
 * is pending. Objects are known by their names, so renaming one is how a used fixture stops
 * answering. The actions hold plain references to the hit object, which is sound only because
 * update runs or drops them before it returns; do not store one for later.
 */
#include "interaction/DoorRay.h"

#include <array>
#include <string>
#include <string_view>

#include "enemies/PrisonCaptureTrigger.h"
#include "enemies/PrisondoorOrvella.h"
#include "enemies/Sauna.h"
#include "enemies/SprintRemovesItself.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "creatures/CrowManage.h"
#include "engine/ui/Selectable.h"
#include "escapes/Elevator.h"
#include "escapes/OpenPresent.h"
#include "game/ObjectsManager.h"
#include "game/Paused.h"
#include "game/PlayerStatus.h"
#include "interaction/AnimatedStuff.h"
#include "interaction/AtticDoorManage.h"
#include "interaction/BackdoorManage.h"
#include "interaction/FanCollider.h"
#include "interaction/PlayHouseDoor.h"
#include "interaction/PushSecretDoorTrigger.h"
#include "player/Collaborators.h"
#include "player/CrouchHolder.h"
#include "player/FallingHolder.h"
#include "player/ScreenEffects.h"
#include "traps/GuillotineAnim.h"

namespace orv {

namespace {

// The openables that a press opens when shut and closes when open, by their
// closed names; the open names add a "2". The attic robot room's lockers are
// numbered ("Vind2LockerDoor_1", ...).
constexpr std::array<std::string_view, 18> twoStateNames = {
    "Innerdoor", "Drawer", "GarderobDoor", "VitrinDoorR", "VitrinDoorL", "KitchenDoor",
    "FridgeDoor", "SmallDoor", "Loda", "Motorhuv", "MetalLockerDoor", "MeatDoor",
    "CabinetOldHouseClosed", "OldHouseWoodenDoor", "OuthouseDoor", "LekhusDoor", "Baklucka", "StealDoor"};
constexpr std::string_view numberedLockers = "Vind2LockerDoor_";

bool isTwoState(std::string_view name) {
    // Numbered lockers pass on the prefix alone; actionOn still checks the full name against the
    // component's own two names.
    if (name.starts_with(numberedLockers)) return true;
    // Just one 2 is dropped: "Drawer2" becomes "Drawer" and matches, while "Drawer22" becomes
    // "Drawer2" and does not.
    if (name.ends_with('2')) name.remove_suffix(1);
    for (std::string_view n : twoStateNames)
        if (name == n) return true;
    return false;
}

// One-time fixtures: the clip a press plays on them before they are used up.
struct Fixture {
    // The object's name before use, and the clip to play on it.
    std::string_view name, clip;
};
constexpr std::array<Fixture, 5> fixtures = {{{"LockerDoorSpiderCellar", "spiderCellarLuckaOpen"},
                                              {"Handskfack", "handskfackOpen"},
                                              {"TunnelLock", "TunnelLock"},
                                              {"GridBackyardMove", "GallerHole"},
                                              {"NestDoor", "BurDoorOpen"}}};
// No test in actionOn matches this name, so an object that bears it gets no button.
constexpr const char* usedName = "OpenedObject";

// The clip player that moves the object: its own, or its holder's.
Animation* animationOf(const SceneObject& o) { return o.getInParent<Animation>(); }

bool idle(const SceneObject& o) {
    Animation* anim = animationOf(o);
    // An object without a clip player counts as idle, so a missing animation does not block its
    // action.
    return !anim || !anim->isPlaying();
}

void playClip(const SceneObject& o, const char* clip) {
    if (Animation* anim = animationOf(o)) anim->play(clip);
}

// Without a shot the source plays the clip it holds itself.
void playOwnSound(const SceneObject& o, const std::shared_ptr<AudioClip>& shot = nullptr) {
    AudioSource* source = o.get<AudioSource>();
    if (!source) return;
    if (shot) source->playOneShot(shot);
    else source->play();
}

// A locked door that rattles: its clip and its sound on its own audio source.
DoorRay::Action rattle(SceneObject& hit, const char* clip, const std::shared_ptr<AudioClip>& sound) {
    // No action while the last rattle still plays: the button goes away and the clip cannot be
    // restarted midway.
    if (!idle(hit)) return {};
    return [&hit, clip, sound] {
        playClip(hit, clip);
        playOwnSound(hit, sound);
    };
}

}  // namespace

void DoorRay::start() {
    // The listener keeps a Ref and looks it up at each click, so it does not count on this
    // component still being there.
    if (Button* b = Ring ? Ring->get<Button>() : nullptr)
        b->onClick.addListener([self = Ref<DoorRay>(this)] {
            if (DoorRay* ray = self.get()) ray->AttemptDoor();
        });
    // From here on, links set in the scene are kept and just the empty ones are looked up.
    if (!PickRay) PickRay = scene().find("PickRay");
    if (!PlayerStatus_)
        if (SceneObject* manage = scene().find("PlayerManage")) PlayerStatus_ = manage->get<PlayerStatus>();
    if (!WJ) WJ = collab::holderOf(scene(), "WindowJumping");
    if (!OM) OM = scene().findComponent<ObjectsManager>(true);
    if (!Elevator) Elevator = scene().findComponent<orv::Elevator>(true);
}

bool DoorRay::blocked() const {
    // A missing player, jump component or status does not block; each is a check that is simply
    // passed over.
    if (const FallingHolder* fall = Player ? Player->get<FallingHolder>() : nullptr)
        if (fall->isFalling || fall->isLanding) return true;
    if (collab::read(WJ.get(), "WindowJumping", "IsJumping") == Json(true)) return true;
    return PlayerStatus_ && PlayerStatus_->IsJumpscared;
}

void DoorRay::AttemptDoor() {
    // The ring is shown only when the last update found an action, so its state stands for "there
    // is something to press". The press is just noted here; update runs it.
    if (Ring && Ring->activeSelf() && !Paused::IsPaused && !blocked()) buttonClicked = true;
}

// Notes a press without the checks of AttemptDoor; update still needs an action before it does
// anything.
void DoorRay::HandleButtonClick() { buttonClicked = true; }

void DoorRay::showButton(bool shown) {
    if (Ring) Ring->setActive(shown);
}

void DoorRay::hideItemLabel() {
    Json label = collab::read(PickRay.get(), "PickRay", "T_HighlightItem");
    // The label arrives as an object with a path under "ref"; any other answer means there is no
    // label to hide.
    if (label.is_object() && label.contains("ref"))
        if (SceneObject* o = scene().findPath(label["ref"].get<std::string>())) o->setActive(false);
}

void DoorRay::update() {
    // Leaves before anything changes, so the ring and a noted press stay as they are during a
    // pause.
    if (Paused::IsPaused) return;
    // Read before the ray is cast, so a press is judged by the ring of the last update but acts on
    // what the ray hits now.
    if (world().input.keyDown("E")) AttemptDoor();

    // The player's own capsule is never a door, and trigger volumes are not in the way.
    static const LayerMask mask = defaultRaycastLayers() & ~layers::mask({"Player"});
    auto hit = Physics::raycast(world(), object().position(), object().forward(), RaycastDis, mask,
                                QueryTriggers::Ignore);
    Action action;
    // Cleared before actionOn, which may set it again for this frame's target.
    keepButton_ = false;
    if (hit && !blocked()) action = actionOn(*hit->object);
    if (!action) {
        showButton(false);
        // A press that found no target is dropped; kept, it would fire on the next usable object
        // looked at.
        buttonClicked = false;
        return;
    }
    hideItemLabel();
    showButton(true);
    if (buttonClicked) {
        // Cleared before the action runs, so one press acts once.
        buttonClicked = false;
        action();
        // The button normally goes away after a press, and the next update brings it back if there
        // is still something to do. Until then AttemptDoor refuses a press, since the ring is
        // hidden.
        showButton(keepButton_);
    }
}

// Finds what a press on the object would do, without doing it. The tests run from top to bottom,
// and a name that matches but cannot be used now gives an empty Action, which means no button.
DoorRay::Action DoorRay::actionOn(SceneObject& hit) {
    const std::string& name = hit.name();
    if (isTwoState(name)) {
        AnimatedStuff* openable = hit.get<AnimatedStuff>();
        if (!openable) return {};
        // The component's own names decide the direction. With "Innerdoor" and "Innerdoor2", an
        // object named "Innerdoor" is opened and one named "Innerdoor2" is closed; a name equal to
        // neither gets no button.
        if (name == openable->ClosedName) return [openable] { openable->OpenAction(); };
        if (name == openable->OpenName) return [openable] { openable->CloseAction(); };
        return {};
    }
    if (name == "LekhusDoorLocked") {
        PlayHouseDoor* door = hit.get<PlayHouseDoor>();
        if (!door || !door->AttemptOpen) return {};
        return [door] { door->AttemptLock(); };
    }
    if (name == "Backdoor") {
        EnemyOnlyDoor* door = hit.get<BackdoorManage>();
        // A door whose clip is playing is not offered, so a press cannot cut into a rattle or a
        // swing. A door with no clip player is still offered.
        if (!door || (door->Door && door->Door->isPlaying())) return {};
        return [door] { door->LockedAttempt(); };
    }
    if (name == "InnerdoorVind") {
        AtticDoorManage* door = hit.get<AtticDoorManage>();
        if (!door || (door->Door && door->Door->isPlaying())) return {};
        // PlayerAttempt chooses between a rattle and forcing the door, so the same button serves
        // both cases.
        return [door] { door->PlayerAttempt(); };
    }
    // VersionControl renames this door to "SmallDoor" for the oldest version, which sends it to
    // the two-state branch above instead.
    if (name == "SmallDoorRemote") return rattle(hit, "SmallDoorLocked", ClosedDoor);
    if (name == "StealDoorLocked") return rattle(hit, "InnerdoorLocked_3", SteelClosed);
    if (name == "CarDoorInteract")
        return [&hit] {
            // From here physics moves the door. The new name below makes this happen once.
            if (Rigidbody* body = hit.get<Rigidbody>()) body->isKinematic = false;
            playOwnSound(hit);
            hit.setName("Interacted");
        };
    for (const Fixture& f : fixtures)
        if (name == f.name)
            return [&hit, clip = std::string(f.clip)] {
                // The clip name is copied into a string because playClip takes a C string, which a
                // string_view does not promise.
                playClip(hit, clip.c_str());
                hit.setName(usedName);
                playOwnSound(hit);
            };
    if (name == "ButtonSecretDoor")
        return [this, &hit] {
            // Looked up at the press. Without the trigger the button still plays its clip and is
            // used up.
            if (SceneObject* trigger = scene().find("TriggerPushDoor"))
                if (PushSecretDoorTrigger* push = trigger->get<PushSecretDoorTrigger>()) push->ClickButton();
            playClip(hit, "secretDoorButton");
            hit.setName(usedName);
        };
    if (name == "MicroDoor")
        return [this, &hit] {
            playClip(hit, "MicroDoorOpen");
            if (MicroSparks) MicroSparks->setActive(true);
            // The noise needs both its template and its place; the door opens and is used up
            // either way.
            if (!NoiseOrvella.empty() && NoiseSPWMicro)
                scene().instantiate(NoiseOrvella, NoiseSPWMicro->position(), NoiseSPWMicro->rotation());
            hit.setName(usedName);
        };
    if (name == "FanCollider") {
        FanCollider* fan = hit.get<FanCollider>();
        if (!fan || !fan->Interactable) return {};
        return [fan] { fan->Hurt(); };
    }
    if (name == "GiljotinSpak" || name == "ColliderBirdNest") return guillotineOrCrowAction(hit);
    if (name == "Window") return windowAction();
    // The prefix takes in the lift's door and both call buttons; elevatorAction gives nothing for
    // names it does not know.
    if (name.starts_with("Elevator")) return elevatorAction(hit);
    // Tries the names ending in 1 and 2. The second also ends like an open two-state name, but
    // what is left without the 2 is not in that list, so it does get this far.
    for (int coffin : {1, 2})
        if (name == "1_CoffinLockSpiderCellar" + std::to_string(coffin)) return coffinLockAction(hit, coffin);
    if (name == "PresentOpenable") {
        OpenPresent* present = hit.getInParent<OpenPresent>();
        if (!present) return {};
        return [present] { present->RandomGift(); };
    }
    return saunaOrPrisonAction(hit);
}

// The sauna's door, bar and heater switch, each while nothing of the sauna
// moves; the prison door and its bars while the player is shut in.
DoorRay::Action DoorRay::saunaOrPrisonAction(SceneObject& hit) {
    const std::string& name = hit.name();
    // A part that was not linked counts as still, so it cannot block the others.
    auto quiet = [](const Ref<SceneObject>& o) { return !o || idle(*o); };
    if (Sauna* sauna = hit.getInParent<Sauna>()) {
        // Door and bar wait for each other, so one cannot be moved while the other's clip plays.
        // The switch further down depends on its own clip alone.
        bool still = quiet(sauna->Door) && quiet(sauna->Handle);
        if (name == "BastuDoor" && still) return [sauna] { sauna->OpenDoor(); };
        if (name == "BastuBom" && still && sauna->Closed) return [sauna] { sauna->HandleModify(); };
        if (name == "BastuSpak" && quiet(sauna->Switch)) return [sauna] { sauna->ModifySwitch(); };
        // Below a Sauna nothing else is tried, so a prison name there would get no button.
        return {};
    }
    if (name == "prisonDoor") {
        const PrisondoorOrvella* door = hit.get<PrisondoorOrvella>();
        // The door only points to its cell; the cell holds the lock state and does the work. A
        // door without the component or the link is not offered.
        PrisonCaptureTrigger* cell = door ? door->PCT.get() : nullptr;
        if (!cell || !cell->Locked || cell->StoppedStuff || !quiet(cell->PrisonDoor)) return {};
        return [cell] { cell->AttemptOpen(); };
    }
    if (name == "Sprint1") {
        const SprintRemovesItself* bar = hit.get<SprintRemovesItself>();
        // A bar can be pulled only while the cell is locked, and its new name then takes it out of
        // use.
        if (!bar || !bar->PCT || !bar->PCT->Locked) return {};
        return [&hit] {
            playClip(hit, "sprintAnim");
            hit.setName("InteractedSprint");
        };
    }
    return {};
}

// The lift answers only while neither its car nor its doors move: its doors
// open and shut, the button in the car and the kitchen's call send it to the
// other level, the cellar's call brings it down from the kitchen.
DoorRay::Action DoorRay::elevatorAction(SceneObject& hit) {
    orv::Elevator* lift = Elevator.get();
    if (!lift || !lift->Idle()) return {};
    const std::string& name = hit.name();
    // ClosedLift is read at the press, so the same button opens a shut lift and shuts an open one.
    if (name == "ElevatorDoor1") return [lift] { lift->ClosedLift ? lift->OpenElevator() : lift->CloseElevator(); };
    const bool call = name == "ElevatorButtonCall";
    // "ElevatorButtonCall" passes at either level, "ElevatorButtonCallDown" just while IsUp holds.
    // With the lift already down, the latter shows no button.
    if (!call && !(name == "ElevatorButtonCallDown" && lift->IsUp)) return {};
    // Set while the press is offered, not when it is made; update reads it right after running the
    // action and so leaves the ring on in that frame.
    keepButton_ = true;
    return [&hit, lift, call] {
        playClip(hit, "HissKnappPress");
        if (call) lift->AttemptUseElevator();
        else lift->DownNow();
    };
}

// A coffin lock of the spider cellar opens its coffin; the wrong coffin's
// bomb goes off.
DoorRay::Action DoorRay::coffinLockAction(SceneObject& hit, int coffin) {
    return [this, &hit, coffin] {
        playClip(hit, coffin == 1 ? "CoffinLock1Open" : "CoffinLock2Open");
        hit.setName("CoffinOpened");
        playOwnSound(hit);
        const Ref<SceneObject>& bomb = coffin == 1 ? Bomb1 : Bomb2;
        // With NumberChoosen 2, lock 1 sets off Bomb1 and lock 2 sets off nothing. Without an
        // ObjectsManager neither lock is right, so either one sets off its bomb, if that is
        // linked.
        bool right = OM && OM->NumberChoosen == coffin;
        if (bomb && !right) bomb->setActive(true);
    };
}

// The guillotine's lever drops the blade when it is up; a hand in the crow's
// nest gets pecked, unless the last peck still hurts.
DoorRay::Action DoorRay::guillotineOrCrowAction(SceneObject& hit) {
    if (hit.name() == "GiljotinSpak") {
        GuillotineAnim* guillotine = hit.getInParent<GuillotineAnim>();
        // No button while the blade drops, so Start1 is not called again in the middle of it.
        if (!guillotine || guillotine->dropping()) return {};
        return [guillotine] { guillotine->Start1(); };
    }
    CrowManage* crow = hit.getInParent<CrowManage>();
    // Without linked screen effects there is no hurt state to wait for, and the nest can be tried.
    if (!crow || (crow->ScreenEffects_ && crow->ScreenEffects_->Hurt)) return {};
    return [crow] { crow->AttemptSteal(); };
}

// Out through the window from the house, back in from outside; never while
// crouched or crouching.
DoorRay::Action DoorRay::windowAction() {
    if (const CrouchHolder* crouch = Player ? Player->get<CrouchHolder>() : nullptr) {
        // The playing clip counts as well as the flag, so the movement itself bars the window too.
        // A player without a CrouchHolder is not held back.
        bool crouching = crouch->Anim && crouch->Anim->isPlaying("PlayerHukarSig");
        if (crouching || crouch->IsCrouched) return {};
    }
    Json outside = collab::read(WJ.get(), "WindowJumping", "WentOutside");
    // Without a boolean there is no telling which way to jump, so no button is shown.
    if (!outside.is_boolean()) return {};
    // true in WentOutside leads to JumpInside, false to JumpOutside. The link and the flag are
    // copied into the action, because outside ends with this method.
    return [jump = WJ, in = outside.get<bool>()] {
        collab::call(jump.get(), "WindowJumping", in ? "JumpInside" : "JumpOutside");
    };
}

void DoorRay::reflect(Reflector<DoorRay>& r) {
    // These strings are the names the fields go by outside the class. PlayerStatus_ is listed
    // without its underscore, so the two must not be taken for the same spelling.
    r.field("RaycastDis", &DoorRay::RaycastDis)
        .field("Ring", &DoorRay::Ring)
        .field("buttonClicked", &DoorRay::buttonClicked)
        .field("PickRay", &DoorRay::PickRay)
        .field("PlayerStatus", &DoorRay::PlayerStatus_)
        .field("WJ", &DoorRay::WJ)
        .field("Player", &DoorRay::Player)
        .field("OM", &DoorRay::OM)
        .field("Elevator", &DoorRay::Elevator)
        .field("Bomb1", &DoorRay::Bomb1)
        .field("Bomb2", &DoorRay::Bomb2)
        .field("MicroSparks", &DoorRay::MicroSparks)
        .field("NoiseSPWMicro", &DoorRay::NoiseSPWMicro)
        .field("NoiseOrvella", &DoorRay::NoiseOrvella)
        .field("ClosedDoor", &DoorRay::ClosedDoor)
        .field("SteelClosed", &DoorRay::SteelClosed);
    r.op("AttemptDoor", &DoorRay::AttemptDoor).op("HandleButtonClick", &DoorRay::HandleButtonClick);
}

ORV_COMPONENT(DoorRay);

}  // namespace orv
