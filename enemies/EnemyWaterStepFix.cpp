/*
 * Marks an enemy's steps as wet while its collider is inside this volume. The stay and exit events
 * both go through setInWater, which picks the steps by the collider's tag and ignores other
 * colliders.
 */
#include "enemies/EnemyWaterStepFix.h"

#include "enemies/EnemyController.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

namespace orv {

void EnemyWaterStepFix::start() {
    EnemyController* ec = findEnemyController(scene());
    if (!ec) return;
    if (!OrvellaSteps) OrvellaSteps = ec->EF1;
    if (!GrandpaSteps) GrandpaSteps = ec->EF2;
}

// Stay repeats, so where two volumes overlap, leaving one clears the flag only until the other's
// next stay event.
void EnemyWaterStepFix::onTriggerStay(Collider& other) { setInWater(other, true); }
void EnemyWaterStepFix::onTriggerExit(Collider& other) { setInWater(other, false); }

void EnemyWaterStepFix::setInWater(const Collider& enemy, bool inWater) {
    const SceneObject& o = enemy.object();
    EnemyFootstep* steps = o.compareTag("orvella") ? OrvellaSteps.get()
                           : o.compareTag("granpa") ? GrandpaSteps.get()
                                                    : nullptr;
    if (steps) steps->InWater = inWater;
}

void EnemyWaterStepFix::reflect(Reflector<EnemyWaterStepFix>& r) {
    r.field("OrvellaSteps", &EnemyWaterStepFix::OrvellaSteps).field("GrandpaSteps", &EnemyWaterStepFix::GrandpaSteps);
}
ORV_COMPONENT(EnemyWaterStepFix);

}  // namespace orv
