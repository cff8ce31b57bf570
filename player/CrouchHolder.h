#pragma once
// Crouching and standing up by animation, with the C key or the crouch and
// stand buttons; it refuses to stand up under a low ceiling, and it tells
// the footsteps what floor the player stands on.
//
// The crouch clips lower and raise the camera pivot (Anim's object); the
// controller's capsule follows the pivot, shrinking from the head down, so
// that a crouched player fits under what they duck under.
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace orv {

class MobileFPS;
class FallingHolder;
class FootStep;

class CrouchHolder : public Component {
public:
    Ref<Animation> Anim;  // clips "PlayerHukarSig" (down) and "PlayerReserSig" (up), on the camera pivot
    std::shared_ptr<AudioClip> C, S;  // crouch and stand sounds
    Ref<AudioSource> Hold;            // their source
    bool isCrouching = false;  // crouched or going down
    bool IsCrouched = false;   // the state CrouchAttempt toggles
    bool Starter = true;       // no crouch or stand animation runs: toggling is allowed
    Ref<MobileFPS> FPS2;
    Ref<SceneObject> UpCheck;  // a point above the player's middle for the ceiling tests
    float RadiusSphere = 0.5f, RadiusSphere2 = 0.5f;
    bool IsBelow = false;  // something is just above the head
    Ref<SceneObject> checkGround;
    bool Disabled = false;  // crouching is switched off (while being caught)
    Ref<FallingHolder> HolderF;
    Ref<FootStep> StepsHold;
    Ref<SceneObject> CrouchLogic, CrouchB, StandB;  // the controls group and its two buttons

    void CrouchAttempt();
    void StartCrouch();
    void StopCrouch();
    void CrouchStopJumpscare();
    void WhichFloor(bool outside, bool house, bool water);

    void start() override;
    void update() override;
    void lateUpdate() override;

    static void reflect(Reflector<CrouchHolder>& r);

private:
    void showButtons();
    void testCeiling();
    void testFloor();
    void standUp(float speed);
    void releaseAfter(const char* clip);
    Sequence ReleaseStarter(float seconds);

    SequenceId release_ = 0;
    // The standing pose the capsule is measured from, taken at start.
    float standingHeight_ = 2, standingPivot_ = 0, feet_ = 0;
};

}  // namespace orv
