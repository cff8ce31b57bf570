#include "escapes/Elevator.h"

#include "engine/core/Scene.h"

namespace orv {

void Elevator::start() {
    if (!Player) Player = scene().findIncludingInactive("Player");
    if (ElevatorAnim) carAt_ = ElevatorAnim->object().position();
}

bool Elevator::Idle() const {
    return !(ElevatorAnim && ElevatorAnim->isPlaying()) && !(ElevatorDoor && ElevatorDoor->isPlaying());
}

void Elevator::OpenElevator() {
    if (ElevatorDoor) ElevatorDoor->play("ElevatorDoorsOpen");
    if (Audio && DoorsOpen) Audio->playOneShot(DoorsOpen);
    ClosedLift = false;
}

void Elevator::CloseElevator() {
    if (ElevatorDoor) ElevatorDoor->play("ElevatorDoorsClose");
    if (Audio && DoorsClose) Audio->playOneShot(DoorsClose);
    ClosedLift = true;
}

// The button in the car and the kitchen's call: only with the doors shut.
void Elevator::AttemptUseElevator() {
    if ((ElevatorDoor && ElevatorDoor->isPlaying()) || !ClosedLift) return;
    if (IsUp) DownNow();
    else UpNow();
}

void Elevator::UpNow() {
    if (!ElevatorAnim) return;
    ElevatorAnim->play("HissUpp");
    if (HissSound) HissSound->play();
    startSequence(GoingUp(ElevatorAnim->getClipLength("HissUpp")));
}

void Elevator::DownNow() {
    if (!ElevatorAnim) return;
    ElevatorAnim->play("HissNer");
    if (HissSound) HissSound->play();
    startSequence(GoingDown(ElevatorAnim->getClipLength("HissNer")));
}

Sequence Elevator::GoingUp(float length) {
    co_await wait(length);
    IsUp = true;
}

Sequence Elevator::GoingDown(float length) {
    co_await wait(length);
    IsUp = false;
}

// On the car's floor, or just above it (a step, a hop), before it moved.
bool Elevator::rides(vec3 feet, vec3 carBefore) const {
    vec3 d = feet - carBefore;
    return std::abs(d.x) <= FloorHalfSize.x && std::abs(d.z) <= FloorHalfSize.z && d.y > -0.3f && d.y < 1.0f;
}

// The clips have moved the car this frame: its rider goes with it, so the
// player neither falls after a car going down nor sinks into one going up.
void Elevator::lateUpdate() {
    if (!ElevatorAnim) return;
    const vec3 car = ElevatorAnim->object().position();
    const vec3 moved = car - carAt_;
    if (moved != vec3(0) && Player && rides(Player->position(), carAt_))
        Player->setPosition(Player->position() + moved);
    carAt_ = car;
}

void Elevator::reflect(Reflector<Elevator>& r) {
    r.field("ElevatorAnim", &Elevator::ElevatorAnim)
        .field("ElevatorDoor", &Elevator::ElevatorDoor)
        .field("Audio", &Elevator::Audio)
        .field("HissSound", &Elevator::HissSound)
        .field("DoorsOpen", &Elevator::DoorsOpen)
        .field("DoorsClose", &Elevator::DoorsClose)
        .field("ClosedLift", &Elevator::ClosedLift)
        .field("IsUp", &Elevator::IsUp)
        .field("Player", &Elevator::Player)
        .field("FloorHalfSize", &Elevator::FloorHalfSize);
    r.op("AttemptUseElevator", &Elevator::AttemptUseElevator)
        .op("OpenElevator", &Elevator::OpenElevator)
        .op("CloseElevator", &Elevator::CloseElevator)
        .op("DownNow", &Elevator::DownNow);
}
ORV_COMPONENT(Elevator);

}  // namespace orv
