#pragma once
// What happens to the player, drawn on the screen: the blood overlay while
// hurt, the frost overlay while frozen, and the scared look (chromatic
// aberration and vignette of the post-processing profile) while something
// chases the player. It lives on the scene object "ScreenEffects"; others
// set its flags or call FrozePlayer and FanHurt.
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/ui/Graphic.h"

namespace orv {

class ScreenEffects : public Component {
public:
    Ref<Image> BloodScreen1;  // the hurt overlay
    Ref<Image> FrostScreen;
    // Overlays others switch on and off: bites, hits, the game over, the last day.
    Ref<Image> BloodBitenScreen, BloodScreenHit, BloodScreenGameover, BloodScreenDay4;
    bool Hurt = false;
    float Blood = 0;  // opacity of the blood overlay
    bool Frozen = false;
    float FreezeVolume = 0;  // opacity of the frost overlay
    std::shared_ptr<AudioClip> Unfrozen;
    float SpeedFadeUp = 1.5f, SpeedFadeDown = 0.5f;
    // Left unset: the game's one profile, the one the renderer draws with.
    std::shared_ptr<PostProcessProfile> Profile;
    bool NormalSee = false;  // something chases the player
    float Scare1 = 0, Scare2 = 0;  // chromatic aberration and vignette intensities
    float Max1 = 0.8f, Max2 = 0.4f;
    float SpeedAppear = 1.5f, SpeedGo = 0.1f;
    // The player camera's animation (clip "playerHurt") and the player. Left
    // unset, the object named "Player" and its controller's camera.
    Ref<Animation> Camera;
    Ref<SceneObject> Player;

    void FrozePlayer();
    void FanHurt();

    void start() override;
    void update() override;

    static void reflect(Reflector<ScreenEffects>& r);

private:
    Sequence Unfreeze();
    Sequence HurtTimer();
    void setAbleToMove(bool able);

    SequenceId unfreeze_ = 0, hurt_ = 0;
};

}  // namespace orv
