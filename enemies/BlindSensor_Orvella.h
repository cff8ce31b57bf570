#pragma once
// A small trigger volume around Orvella: a player who touches it is caught
// even while she cannot see (the catch has its own guards).
#include "engine/core/Component.h"

namespace orv {

class AI_Orvella;

class BlindSensor_Orvella : public Component {
public:
    Ref<AI_Orvella> Enemy;

    void onTriggerStay(Collider& other) override;

    static void reflect(Reflector<BlindSensor_Orvella>& r);
};

}  // namespace orv
