#pragma once
// The first scene, second view: Orvella comes down the stairs, fast.
#include "game/EndCam.h"

namespace orv {

class EndCam1_2 : public EndCam {
public:
    Ref<SceneObject> Orvella;  // her figure; its walk "OrvellaEnd" is on a child

    void OrvellaComes();

    static void reflect(Reflector<EndCam1_2>& r);
};

}  // namespace orv
