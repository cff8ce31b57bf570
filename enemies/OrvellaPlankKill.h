#pragma once
// A volume at a boarded opening: a house enemy walking through it breaks the
// planks still nailed there, which fall and become plank items.
#include "engine/core/Component.h"

namespace orv {

class PlankFall;

class OrvellaPlankKill : public Component {
public:
    Ref<PlankFall> P1, P2, P3;

    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<OrvellaPlankKill>& r);
};

}  // namespace orv
