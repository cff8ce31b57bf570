#pragma once
// The attic door: locked like the back door, with its own clips.
#include "interaction/BackdoorManage.h"

namespace orv {

class AtticDoorManage : public EnemyOnlyDoor {
public:
    static void reflect(Reflector<AtticDoorManage>& r) { r.inherit<EnemyOnlyDoor>(); }

protected:
    const Names& names() const override;
};

}  // namespace orv
