#pragma once
// The second scene: the player lies in the guillotine in the cellar; Orvella
// looks down at them and pulls the lever.
#include "engine/anim/Animation.h"
#include "game/EndCam.h"

namespace orv {

class EndCam2 : public EndCam {
public:
    Ref<Animation> Orvella;
    Ref<SceneObject> GAnim;  // the house's guillotine, dropped through its Start1

    void OrvellaComes();
    void OrvellaPull();

    static void reflect(Reflector<EndCam2>& r);
};

}  // namespace orv
