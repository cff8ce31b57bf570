#pragma once
// A volume at Grandpa's hands: a shotgun lying in it ("Shotgun2") becomes his.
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
