#include "interaction/AtticDoorManage.h"

namespace orv {

const EnemyOnlyDoor::Names& AtticDoorManage::names() const {
    static const Names n{"InnerdoorLocked_1", "InnerdoorOpen_1", "InnerdoorClose_1", "InnerdoorVind"};
    return n;
}

ORV_COMPONENT(AtticDoorManage);

}  // namespace orv
