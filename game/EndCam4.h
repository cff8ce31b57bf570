#pragma once
// The fourth scene: in the yard at night the player steps into a bear trap;
// Orvella comes out of the dark, strikes, and laughs.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/EndCam.h"

namespace orv {

class EndCam4 : public EndCam {
public:
    Ref<SceneObject> BearTrap, BearTrapNM;  // the trap, and its nightmare look
    Ref<AudioSource> Slap;
    std::shared_ptr<AudioClip> C1, C2, Laugh;

    void start() override;  // the trap of the chosen look
    void BearTrapTrigger();
    void SoundPlay();
    void OrvellaLaugh();

    static void reflect(Reflector<EndCam4>& r);
};

}  // namespace orv
