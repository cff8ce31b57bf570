#pragma once
// Where the pepper spray hits Grandpa ("PepperGrandpaEye"): he is stunned and
// blinded unless he is already peppered, knocked out or has caught the player.
#include "engine/core/Component.h"

namespace orv {

class AI_Grandpa;

class P_hitGrandpa : public Component {
public:
    Ref<AI_Grandpa> Grandpa;

    void HitAttempt();

    static void reflect(Reflector<P_hitGrandpa>& r);
};

}  // namespace orv
