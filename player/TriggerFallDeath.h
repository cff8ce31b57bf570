#pragma once
// A trigger volume over a deadly drop: while the player is inside, a fall
// long enough to pass FallMega kills. The flag stays set until the next day.
#include "engine/core/Component.h"

namespace orv {

class FallingHolder;

class TriggerFallDeath : public Component {
public:
    // Left unset: the falling component of the player inside.
    Ref<FallingHolder> FH;

    void onTriggerStay(Collider& other) override;

    static void reflect(Reflector<TriggerFallDeath>& r);
};

}  // namespace orv
