#pragma once
// The small volume around a blind Grandpa: a player who touches it is caught,
// as by Orvella's.
#include "enemies/BlindSensor_Orvella.h"

namespace orv {

class BlindSensor_Grandpa : public BlindSensor_Orvella {
public:
    static void reflect(Reflector<BlindSensor_Grandpa>& r) { r.inherit<BlindSensor_Orvella>(); }
};

}  // namespace orv
