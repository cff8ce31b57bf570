/*
 * Works the door, the bar and the heater as toggles over Closed, PutHandle and SwitchOn. OpenDoor
 * obeys the bar, while RemoveHandle overrides it and leaves the door open. SaunaDeath reads
 * PutHandle and SwitchOn to judge the steam, and HandleModify in turn asks it whether an enemy is
 * inside. Each frame, update brings the steam's volume and the collision between door and player
 * into line with this state.
 */
#include "enemies/Sauna.h"

#include <algorithm>

#include "enemies/SaunaDeath.h"
#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace orv {

namespace {

constexpr float steamLevel = 0.4f;
const vec3 handleSmash{0, 0, 4};  // world space, off the door

Animation* animationOf(const Ref<SceneObject>& o) { return o ? o->get<Animation>() : nullptr; }

void playOwn(const Ref<SceneObject>& o, const std::shared_ptr<AudioClip>& clip) {
    if (AudioSource* source = o ? o->get<AudioSource>() : nullptr; source && clip) source->playOneShot(clip);
}

}  // namespace

void Sauna::start() {
    // The search covers inactive objects, so a player switched off at this moment is still found.
    if (!Player) Player = scene().findIncludingInactive("Player");
}

void Sauna::update() {
    const float dt = time().deltaTime;
    // Written before the level changes below, so the volume trails the level by one frame.
    if (SaunaSteamSound) SaunaSteamSound->volume = CurrentValSauna;
    if (SwitchOn) {
        // The level can pass 0.4 by up to one step. At 1.5 a second and 0.02 s a frame it climbs
        // by 0.03, from 0.39 to 0.42, and then holds.
        if (CurrentValSauna < steamLevel) CurrentValSauna += SpeedSteamSound * dt;
    } else {
        CurrentValSauna = std::max(0.0f, CurrentValSauna - SpeedSteamSound * dt);
    }
    // The player is not pushed about by the door while it swings.
    Collider* door = Door ? Door->get<Collider>() : nullptr;
    Collider* player = Player ? Player->get<Collider>() : nullptr;
    if (!door || !player) return;
    Animation* anim = animationOf(Door);
    bool swinging = anim && (anim->isPlaying("InnerdoorOpen_0") || anim->isPlaying("InnerdoorClose_0"));
    // Set every frame, so the collision comes back by itself once neither clip plays. The rattle
    // of a barred door is not counted, and the door stays solid to the player then.
    Physics::ignoreCollision(*door, *player, swinging);
}

void Sauna::OpenDoor() {
    // This case has to come before the plain Closed one, or a barred door would open.
    if (Closed && PutHandle) {
        playOnDoor("InnerdoorLocked_0", DoorLocked);
    } else if (Closed) {
        playOnDoor("InnerdoorOpen_0", DoorOpen);
        Closed = false;
    } else {
        playOnDoor("InnerdoorClose_0", DoorClose);
        Closed = true;
    }
}

// Does not look at Closed itself: that the door is shut is for the caller to ensure.
void Sauna::HandleModify() {
    Animation* anim = animationOf(Handle);
    if (PutHandle) {
        if (anim) anim->play("BastuBomUpp");
        PutHandle = false;
        // Cleared whoever is inside, so the doorway is walkable again whenever the bar comes off.
        setCarving(false);
        return;
    }
    if (anim) anim->play("BastuBomNer");
    playOwn(Door, Handle1);
    PutHandle = true;
    // Barred with an enemy inside, the doorway leaves the navigation mesh: it
    // finds no way out and stands in the sauna.
    if (Sdeath && (Sdeath->OrvellaIn || Sdeath->GrandpaIn)) setCarving(true);
}

void Sauna::ModifySwitch() {
    Animation* anim = animationOf(Switch);
    AudioSource* click = Switch ? Switch->get<AudioSource>() : nullptr;
    if (SwitchOn) {
        if (anim) anim->play("BastuSpakOff");
        if (click) click->play();
        if (SteamSauna) SteamSauna->stop();
        SwitchOn = false;
        return;
    }
    if (anim) anim->play("BastuSpakOn");
    if (click) click->play();
    // Starting from silence drops what is left of an earlier fade-out, so the steam sound builds
    // up anew each time.
    CurrentValSauna = 0;
    if (SteamSauna) SteamSauna->play();
    SwitchOn = true;
}

void Sauna::RemoveHandle() {
    PutHandle = false;
    setCarving(false);
    if (SceneObject* handle = Handle.get()) {
        // Switched off before the physics takes over, as a clip could otherwise keep holding the
        // bar in place.
        if (Animation* anim = handle->get<Animation>()) anim->setEnabled(false);
        if (Rigidbody* body = handle->get<Rigidbody>()) {
            body->isKinematic = false;
            // Has to follow the line above, since a force does not move a kinematic body.
            body->addForce(handleSmash);
        }
        handle->setName("HandleRemoved");
        if (SmashSound) playClipAtPoint(world(), SmashSound, handle->position());
    }
    // The open state is set outright. OpenDoor is a toggle and would shut a door that already
    // stood open.
    playOnDoor("InnerdoorOpen_0", DoorOpen);
    Closed = false;
}

void Sauna::setCarving(bool carving) {
    // A door without an obstacle is left alone, and the bar then has no effect on navigation.
    if (NavMeshObstacle* obstacle = Door ? Door->get<NavMeshObstacle>() : nullptr) obstacle->carving = carving;
}

void Sauna::playOnDoor(const char* clip, const std::shared_ptr<AudioClip>& sound) {
    if (Animation* anim = animationOf(Door)) anim->play(clip);
    playOwn(Door, sound);
}

void Sauna::reflect(Reflector<Sauna>& r) {
    r.field("Door", &Sauna::Door).field("Player", &Sauna::Player);
    r.field("Closed", &Sauna::Closed).field("PutHandle", &Sauna::PutHandle).field("Handle", &Sauna::Handle);
    r.field("DoorOpen", &Sauna::DoorOpen).field("DoorClose", &Sauna::DoorClose).field("DoorLocked", &Sauna::DoorLocked);
    r.field("SmashSound", &Sauna::SmashSound).field("Handle1", &Sauna::Handle1);
    r.field("Switch", &Sauna::Switch).field("SwitchOn", &Sauna::SwitchOn).field("SteamSauna", &Sauna::SteamSauna);
    r.field("CurrentValSauna", &Sauna::CurrentValSauna).field("SaunaSteamSound", &Sauna::SaunaSteamSound);
    r.field("SpeedSteamSound", &Sauna::SpeedSteamSound).field("Sdeath", &Sauna::Sdeath);
    r.op("OpenDoor", &Sauna::OpenDoor).op("HandleModify", &Sauna::HandleModify);
    r.op("ModifySwitch", &Sauna::ModifySwitch).op("RemoveHandle", &Sauna::RemoveHandle);
}
ORV_COMPONENT(Sauna);

}  // namespace orv
