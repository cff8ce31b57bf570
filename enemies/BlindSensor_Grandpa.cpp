/*
 * Registers Grandpa's contact sensor, which adds nothing to Orvella's inherited one.
 */
#include "enemies/BlindSensor_Grandpa.h"

namespace orv {

ORV_COMPONENT(BlindSensor_Grandpa);

}  // namespace orv
