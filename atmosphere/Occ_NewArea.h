#pragma once
// A volume over a newer part of the house whose open caves and yards the
// camera's occlusion culling gets wrong: while the player stands in it the
// culling is set to Activ (the day cycle turns it back on each morning).
#include "engine/core/Component.h"
#include "engine/render/Camera.h"

namespace orv {

class Occ_NewArea : public Component {
public:
    bool Activ = false;
    Ref<Camera> Cam;  // the scene's main camera when unset

    void onTriggerStay(Collider& other) override;

    static void reflect(Reflector<Occ_NewArea>& r);
};

}  // namespace orv
