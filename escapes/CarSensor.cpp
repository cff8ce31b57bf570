/*
 * Spawns noise at the sensor's own place when the car enters its trigger, then reports to
 * CarManager: a front sensor spawns both templates and calls HitWall, a back one spawns the first
 * and calls HitBack.
 */
#include "escapes/CarSensor.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "escapes/CarManager.h"

namespace orv {

void CarSensor::onTriggerEnter(Collider& other) {
    // Matched by exact object name, so renaming the car's object would silence both bumpers.
    if (other.object().name() != "RustyCar") return;
    const vec3 at = object().position();
    const quat turn = object().rotation();
    if (!NoiseObj1.empty()) scene().instantiate(NoiseObj1, at, turn);
    if (Front) {
        if (!NoiseObj2.empty()) scene().instantiate(NoiseObj2, at, turn);
        if (Car) Car->HitWall();
    } else if (Car) {
        Car->HitBack();
    }
}

void CarSensor::reflect(Reflector<CarSensor>& r) {
    r.field("Car", &CarSensor::Car).field("Front", &CarSensor::Front);
    r.field("NoiseObj1", &CarSensor::NoiseObj1).field("NoiseObj2", &CarSensor::NoiseObj2);
}
ORV_COMPONENT(CarSensor);

}  // namespace orv
