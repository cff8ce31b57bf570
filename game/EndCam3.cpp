/*
 * Scene handlers, registered by name in reflect, swap the car's parts for the started car and play
 * its two moves with their sounds. ReverseE and ForwardE both get their animation state through
 * carClip, so neither needs the clips set up on the car beforehand. An unset sound or clip skips
 * just its own part.
 */
#include "game/EndCam3.h"

#include "engine/core/Scene.h"
#include "game/Show.h"

namespace orv {

// Looks the clip up by name and adds it only when the car has no such state, so later calls reuse
// the first one.
AnimationState* EndCam3::carClip(const std::shared_ptr<AnimationClip>& clip) {
    Animation* car = Car.get();
    if (!car || !clip) return nullptr;
    if (AnimationState* s = car->state(clip->name)) return s;
    return &car->addClip(clip);
}

void EndCam3::SpawnHer() { setShown(OrvellaInCar, true); }

void EndCam3::ReverseE() {
    if (AudioSource* sound = Reverse.get()) sound->play();
    // Car needs no test here: carClip returns a state only after finding the car.
    if (AnimationState* back = carClip(Back)) Car->play(back->name());
}

void EndCam3::ForwardE() {
    if (AudioSource* sound = Forward.get()) sound->play();
    if (AnimationState* front = carClip(Front)) {
        // At 0.7 a clip of 7 seconds takes 10.
        front->speed = 0.7f;
        Car->play(front->name());
    }
}

// The parts go with the car: none is left lying in the house.
void EndCam3::StartCar() {
    setShown(Start, true);
    setShown(Wave, true);
    for (const char* tag : {"sparkplug", "carbattery", "topplock"})
        for (SceneObject* part : scene().findAllWithTag(tag)) part->setActive(false);
    setShown(SparkPut, false);
    setShown(EnginePut, false);
    setShown(BatteryPut, false);
}

void EndCam3::reflect(Reflector<EndCam3>& r) {
    r.inherit<EndCam>();
    r.field("Start", &EndCam3::Start)
        .field("Wave", &EndCam3::Wave)
        .field("OrvellaInCar", &EndCam3::OrvellaInCar)
        .field("SparkPut", &EndCam3::SparkPut)
        .field("EnginePut", &EndCam3::EnginePut)
        .field("BatteryPut", &EndCam3::BatteryPut)
        .field("Reverse", &EndCam3::Reverse)
        .field("Forward", &EndCam3::Forward)
        .field("Car", &EndCam3::Car)
        .field("Front", &EndCam3::Front)
        .field("Back", &EndCam3::Back);
    r.op("SpawnHer", &EndCam3::SpawnHer)
        .op("ReverseE", &EndCam3::ReverseE)
        .op("ForwardE", &EndCam3::ForwardE)
        .op("StartCar", &EndCam3::StartCar);
}

ORV_COMPONENT(EndCam3);

}  // namespace orv
