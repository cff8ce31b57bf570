/*
 * Runs the cell as a one-way course over two flags. The player's entry sets Locked, slams the door
 * and spawns the noises, and update then blinks the lamp. This class only reads Sprints; once
 * update sees it reach 2, doorFalls sets StoppedStuff, which ends the blinking and keeps both the
 * trap and the fall from running again.
 */
#include "enemies/PrisonCaptureTrigger.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/Show.h"

namespace orv {

namespace {

constexpr float beepEvery = 1;
constexpr double greenSeconds = 0.5;
const vec4 green{0, 1, 0, 1}, red{1, 0, 0, 1};

// Clip and sound are independent: a door without an animation player still sounds, and an unset
// sound leaves the animation as it is.
void playOnDoor(SceneObject* door, const char* clip, const std::shared_ptr<AudioClip>& sound) {
    if (!door) return;
    if (Animation* anim = door->get<Animation>()) anim->play(clip);
    if (AudioSource* source = door->get<AudioSource>(); source && sound) source->playOneShot(sound);
}

}  // namespace

void PrisonCaptureTrigger::start() {
    if (MeshRenderer* lamp = CamLamp.get(); lamp && lamp->material) {
        // Without a lamp or a material lamp_ stays null, which is why the colour changes below
        // test it.
        lamp_ = std::make_shared<Material>(*lamp->material);
        lamp->material = lamp_;
    }
}

void PrisonCaptureTrigger::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Player") || Locked || StoppedStuff) return;
    Locked = true;
    for (const Template* noise : {&NoiseOBJ, &NoiseOBJ2})
        if (!noise->empty()) scene().instantiate(*noise, object().position(), object().rotation());
    playOnDoor(PrisonDoor.get(), "prisondoorClose", DoorClose);
}

void PrisonCaptureTrigger::update() {
    if (Locked && !StoppedStuff) blink();
    // Does not ask for Locked: if both bars go before the player was ever caught, the door still
    // falls and the trap is disarmed.
    if (Sprints >= 2 && !StoppedStuff) doorFalls();
}

void PrisonCaptureTrigger::blink() {
    // Gathers frame time until it exceeds one second and beeps on the call after that. With frames
    // of 0.25 s the timer is 1.0 after four calls, which still passes this test, becomes 1.25 on
    // the fifth, and the sixth call beeps.
    if (TimerBeep <= beepEvery) {
        TimerBeep += time().deltaTime;
        return;
    }
    TimerBeep = 0;
    if (MeshRenderer* lamp = CamLamp.get()) {
        if (Beep) playClipAtPoint(world(), Beep, lamp->object().position());
        if (lamp_) lamp_->color = green;
    }
    // The next beep needs more than a second of frame time, so the half second of green is
    // normally over before another sequence starts.
    startSequence(LampRed());
}

Sequence PrisonCaptureTrigger::LampRed() {
    co_await wait(greenSeconds);
    if (lamp_) lamp_->color = red;
}

// Both bars out, the door drops off its hinges. It keeps its collider and
// comes down on the floor.
void PrisonCaptureTrigger::doorFalls() {
    StoppedStuff = true;
    if (SceneObject* door = PrisonDoor.get()) {
        if (Rigidbody* body = door->get<Rigidbody>()) body->isKinematic = false;
        // The physics moves the door from here on; a clip still running could keep setting its
        // pose.
        if (Animation* anim = door->get<Animation>()) anim->setEnabled(false);
    }
    setShown(CollFall, true);
}

void PrisonCaptureTrigger::AttemptOpen() { rattlePrisonDoor(*this); }

void rattlePrisonDoor(PrisonCaptureTrigger& cell) {
    playOnDoor(cell.PrisonDoor.get(), "prisondoorLocked", cell.LockedSound);
}

void PrisonCaptureTrigger::reflect(Reflector<PrisonCaptureTrigger>& r) {
    r.field("PrisonDoor", &PrisonCaptureTrigger::PrisonDoor);
    r.field("DoorClose", &PrisonCaptureTrigger::DoorClose)
        .field("LockedSound", &PrisonCaptureTrigger::LockedSound)
        .field("Beep", &PrisonCaptureTrigger::Beep);
    r.field("Locked", &PrisonCaptureTrigger::Locked).field("StoppedStuff", &PrisonCaptureTrigger::StoppedStuff);
    r.field("Sprints", &PrisonCaptureTrigger::Sprints).field("CollFall", &PrisonCaptureTrigger::CollFall);
    r.field("NoiseOBJ", &PrisonCaptureTrigger::NoiseOBJ).field("NoiseOBJ2", &PrisonCaptureTrigger::NoiseOBJ2);
    r.field("CamLamp", &PrisonCaptureTrigger::CamLamp).field("TimerBeep", &PrisonCaptureTrigger::TimerBeep);
    r.op("AttemptOpen", &PrisonCaptureTrigger::AttemptOpen);
}
ORV_COMPONENT(PrisonCaptureTrigger);

}  // namespace orv
