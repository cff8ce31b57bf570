#pragma once
// The robot's scene, with the extra content: the robot corners the player in
// the attic while Orvella laughs somewhere in the dark.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/EndCam.h"

namespace orv {

class EndCam5 : public EndCam {
public:
    Ref<SceneObject> OrvellaPoint;  // where her laugh comes from
    std::shared_ptr<AudioClip> Laugh;

    void OrvellaLaugh();

    static void reflect(Reflector<EndCam5>& r);
};

}  // namespace orv
