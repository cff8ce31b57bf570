/*
 * Passes each physics step of the player's contact with the volume on to the linked AI, whose
 * SensorPlayer handles the catch.
 */
#include "enemies/BlindSensor_Orvella.h"

#include "enemies/AI_Orvella.h"
#include "engine/physics/Collider.h"

namespace orv {

void BlindSensor_Orvella::onTriggerStay(Collider& other) {
    if (other.object().compareTag("Player") && Enemy) Enemy->SensorPlayer();
}

void BlindSensor_Orvella::reflect(Reflector<BlindSensor_Orvella>& r) { r.field("Enemy", &BlindSensor_Orvella::Enemy); }
ORV_COMPONENT(BlindSensor_Orvella);

}  // namespace orv
