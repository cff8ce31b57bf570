#pragma once
// Beside the broken attic floor: while the player stands here holding the
// plank, the place where it would bridge the hole lights up ("_Highlight-Plank",
// the use target the plank is put on).
#include "engine/core/Component.h"

namespace orv {

class PickRay;

class PlankPlacementTrigger : public Component {
public:
    Ref<SceneObject> Highlight;
    Ref<orv::PickRay> PickRay_;  // found in the scene when unset

    void start() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(Reflector<PlankPlacementTrigger>& r);
};

}  // namespace orv
