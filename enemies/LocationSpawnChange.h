#pragma once
// An area of the house (a trigger volume): while the player is in it, the
// enemies' spawn check knows the player's floor (LocationPoint: 1 first
// floor, 2 second floor, 3 cellar, 4 old house). Left empty by the house, HE
// is the enemy controller's spawn check.
#include "engine/core/Component.h"
#include "enemies/HE_Spawn.h"

namespace orv {

class LocationSpawnChange : public Component {
public:
    Ref<HE_Spawn> HE;
    float LocationPoint = 0;

    void start() override;
    void onTriggerStay(Collider& other) override;

    static void reflect(Reflector<LocationSpawnChange>& r);
};

}  // namespace orv
