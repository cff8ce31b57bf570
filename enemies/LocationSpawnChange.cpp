/*
 * Reports one fixed location number to the spawn check for as long as the player's collider stays
 * in the volume.
 */
#include "enemies/LocationSpawnChange.h"

#include "enemies/EnemyController.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace orv {

void LocationSpawnChange::start() {
    if (EnemyController* ec = HE ? nullptr : findEnemyController(scene())) HE = ec->SpawnCheck;
}

void LocationSpawnChange::onTriggerStay(Collider& other) {
    // Only whole numbers count: 2.0 is passed on as 2, while 2.5 differs from its truncated 2 and
    // is ignored.
    if (HE_Spawn* spawn = HE.get(); spawn && other.object().compareTag("Player") && LocationPoint == float(int(LocationPoint)))
        spawn->enter(int(LocationPoint));
}

void LocationSpawnChange::reflect(Reflector<LocationSpawnChange>& r) {
    r.field("HE", &LocationSpawnChange::HE).field("LocationPoint", &LocationSpawnChange::LocationPoint);
}
ORV_COMPONENT(LocationSpawnChange);

}  // namespace orv
