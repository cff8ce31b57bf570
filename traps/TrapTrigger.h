#pragma once
// A trip volume of the extra traps: the player who walks in has five armed
// bear traps dropped round them, and the volume rests for 100 seconds.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace orv {

class TrapTrigger : public Component {
public:
    Template Trap, TrapNM;  // the nightmare mode drops its own trap
    Ref<SceneObject> SP1, SP2, SP3, SP4, SP5;
    bool Enabled = true;

    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<TrapTrigger>& r);

private:
    Sequence Rest();
};

}  // namespace orv
