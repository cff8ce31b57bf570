/*
 * Holds the player's location as four exclusive flags. The Enter operations each pass a fixed
 * number to enter, which rewrites all four flags in one go, so setting one clears the other three.
 */
#include "enemies/HE_Spawn.h"

namespace orv {

void HE_Spawn::EnterF1() { enter(1); }
void HE_Spawn::EnterF2() { enter(2); }
void HE_Spawn::EnterCellar() { enter(3); }
void HE_Spawn::EnterOldH() { enter(4); }

void HE_Spawn::enter(int location) {
    // A number outside 1 to 4 returns before anything is written, so the last known floor stands.
    if (location < 1 || location > 4) return;
    Floor1 = location == 1;
    Floor2 = location == 2;
    CellarFloor = location == 3;
    OldHouseFloor = location == 4;
}

void HE_Spawn::reflect(Reflector<HE_Spawn>& r) {
    r.field("Floor1", &HE_Spawn::Floor1)
        .field("Floor2", &HE_Spawn::Floor2)
        .field("CellarFloor", &HE_Spawn::CellarFloor)
        .field("OldHouseFloor", &HE_Spawn::OldHouseFloor);
    r.op("EnterF1", &HE_Spawn::EnterF1)
        .op("EnterF2", &HE_Spawn::EnterF2)
        .op("EnterCellar", &HE_Spawn::EnterCellar)
        .op("EnterOldH", &HE_Spawn::EnterOldH);
}
ORV_COMPONENT(HE_Spawn);

}  // namespace orv
