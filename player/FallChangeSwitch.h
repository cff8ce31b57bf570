#pragma once
// A trigger volume that puts the hard-landing threshold back to 1 when the
// player enters it.
#include "engine/core/Component.h"

namespace orv {

class FallingHolder;

class FallChangeSwitch : public Component {
public:
    // Left unset: the falling component of the player that enters.
    Ref<FallingHolder> FH;

    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<FallChangeSwitch>& r);
};

}  // namespace orv
