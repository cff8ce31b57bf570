#pragma once
// A volume over shallow water on a floor: an enemy walking in it steps in
// water although the ray finds the floor under the water. Left empty by the
// house, the steps are the enemy controller's (EF1, EF2).
#include "engine/core/Component.h"
#include "enemies/EnemyFootstep.h"

namespace orv {

class EnemyWaterStepFix : public Component {
public:
    Ref<EnemyFootstep> OrvellaSteps, GrandpaSteps;

    void start() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(Reflector<EnemyWaterStepFix>& r);

private:
    void setInWater(const Collider& enemy, bool inWater);
};

}  // namespace orv
