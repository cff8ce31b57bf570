#pragma once
// The floor the player is on, which decides where a house enemy is placed
// when it spawns: always on another floor. At most one flag is set; the area
// volumes (LocationSpawnChange) and the new day keep it up to date.
#include "engine/core/Component.h"

namespace orv {

class HE_Spawn : public Component {
public:
    bool Floor1 = false, Floor2 = false, CellarFloor = false, OldHouseFloor = false;

    void EnterF1();
    void EnterF2();
    void EnterCellar();
    void EnterOldH();
    // 1 first floor, 2 second floor, 3 cellar, 4 old house; any other value changes nothing.
    void enter(int location);

    static void reflect(Reflector<HE_Spawn>& r);
};

}  // namespace orv
