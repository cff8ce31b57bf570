#pragma once
// Where the pepper spray hits Orvella: the spray's particles call HitAttempt
// when they touch this object. She is stunned and blinded unless she is
// already peppered, knocked out or has caught the player.
#include "engine/core/Component.h"

namespace orv {

class AI_Orvella;

class P_hitOrvella : public Component {
public:
    Ref<AI_Orvella> Orvella;

    void HitAttempt();

    static void reflect(Reflector<P_hitOrvella>& r);
};

}  // namespace orv
