#pragma once
// Grandpa's knocked-out ragdoll: Orvella's, with his cane or his shotgun
// (when he still had it) in his hand.
#include "enemies/R_Orvella.h"

namespace orv {

class R_Grandpa : public R_Orvella {
public:
    Ref<SceneObject> EC;  // the object "EnemyController", found when it starts
    Ref<SceneObject> Cane, Shotgun;

    void start() override;

    static void reflect(Reflector<R_Grandpa>& r);

protected:
    void onFade() override;
};

// Shows Grandpa's cane ("Grandpa" 1) or his shotgun ("Grandpa" 2, while the
// controller's ShotgunGrandpa is there) on a doll of his; returns the
// controller's object.
SceneObject* showGrandpasWeapon(Scene& scene, SceneObject* cane, SceneObject* shotgun);

}  // namespace orv
