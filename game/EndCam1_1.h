#pragma once
// The first scene, first view: the player lies at the foot of the stairs;
// blood runs over the eyes, then the view passes to the second camera.
#include "game/EndCam.h"

namespace orv {

class EndCam1_1 : public EndCam {
public:
    Ref<SceneObject> BloodScreen, Cam2;

    void BloodSc();
    void CamSwitch();

    static void reflect(Reflector<EndCam1_1>& r);
};

}  // namespace orv
