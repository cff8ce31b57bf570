#pragma once
// On Grandpa, beside his AI: a shotgun lying in his proximity volume
// ("Shotgun2") becomes his.
#include "engine/core/Component.h"

namespace orv {

class AI_Grandpa;

class PickGrandpa : public Component {
public:
    Ref<AI_Grandpa> AI;

    void onTriggerStay(Collider& other) override;

    static void reflect(Reflector<PickGrandpa>& r);
};

}  // namespace orv
