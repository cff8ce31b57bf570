#include "interaction/AtticDoorManage.h"

#include "engine/core/World.h"
#include "game/SettingsKeys.h"

namespace orv {

const EnemyOnlyDoor::Names& AtticDoorManage::names() const {
    static const Names n{"InnerdoorLocked_1", "InnerdoorOpen_1", "InnerdoorClose_1", "InnerdoorVind"};
    return n;
}

void AtticDoorManage::PlayerAttempt() {
    if (houseEnemyInGame()) LockedAttempt();
    else OpenDoor();
}

// Orvella comes when her key is on (Extreme and Impossible turn it on the
// first morning), Grandpa with either of his keys.
bool AtticDoorManage::houseEnemyInGame() const {
    const SettingsStore& s = world().settings();
    const int diff = s.readInt(keys::Diff), grandpa = s.readInt(keys::Grandpa);
    return s.readInt(keys::Orvella) == 1 || diff == 3 || diff == 4 || grandpa == 1 || grandpa == 2;
}

ORV_COMPONENT(AtticDoorManage);

}  // namespace orv
