/*
 * Puts the matching weapon in the ragdoll's hand, then leaves timing and fading to the base class.
 */
#include "enemies/R_Grandpa.h"

#include "enemies/EnemyController.h"
#include "engine/core/World.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"

namespace orv {

SceneObject* showGrandpasWeapon(Scene& scene, SceneObject* cane, SceneObject* shotgun) {
    EnemyController* ec = findEnemyController(scene);
    const int weapon = scene.world().settings().readInt(keys::Grandpa);
    if (weapon == 1) setShown(cane, true);
    const SceneObject* gun = ec ? ec->ShotgunGrandpa.get() : nullptr;
    // The setting alone does not show the shotgun: with 2 stored but the controller's gun
    // inactive, the hand stays empty.
    if (weapon == 2 && gun && gun->activeSelf()) setShown(shotgun, true);
    return ec ? &ec->object() : nullptr;
}

void R_Grandpa::start() {
    EC = showGrandpasWeapon(scene(), Cane.get(), Shotgun.get());
    // The base start launches the removal timer; without this call the ragdoll would never fade or
    // go away.
    R_Orvella::start();
}

// The shotgun is not among the renderers that fade, so it is removed outright.
void R_Grandpa::onFade() { scene().destroy(Shotgun.get()); }

void R_Grandpa::reflect(Reflector<R_Grandpa>& r) {
    r.inherit<R_Orvella>();
    r.field("EC", &R_Grandpa::EC).field("Cane", &R_Grandpa::Cane).field("Shotgun", &R_Grandpa::Shotgun);
}
ORV_COMPONENT(R_Grandpa);

}  // namespace orv
