#pragma once
// Measures how long the player is in the air and turns the landing into
// nothing, a small landing, a hard landing (an animation that locks the
// player for its length plus 0.2 s) or, where the fall is deadly, death.
// Others read isFalling and isLanding to refuse actions in the air.
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/physics/CharacterController.h"

namespace orv {

class MobileFPS;

class FallingHolder : public Component {
public:
    Ref<CharacterController> ch;    // its grounded flag tells whether the player is in the air
    Ref<Animation> playerAnimation;  // clip "playerLandBad"
    float fallDuration = 0;          // grows by Speed per second in the air
    float Speed = 0.3f;
    float FallChecker = 1;       // above it a landing makes the small landing sound
    float FallDurationHold = 1;  // above it a landing is hard
    float FallMega = 3.5f;       // above it the fall is deadly, or hard already in the air
    float DurateCan = 0;         // grows by 4 per second in the air; above 0.5 the wind is heard
    Ref<AudioSource> Falling;    // the wind of the fall
    Ref<AudioSource> LandTiny;
    Ref<SceneObject> LandSound;  // active during a hard landing
    Ref<MobileFPS> FPS;
    bool isFalling = false;
    bool isLanding = false;  // a hard landing is under way
    bool Damaged = false;    // this fall's hard landing has been done
    bool DeathFall = false;  // a fall above FallMega kills
    bool CanFallSound = false;  // the wind of this fall is audible
    bool CanCamSmooth = false;  // the view eases back to level during a hard landing
    // The interaction ray ("PickRay") and the door ray ("DoorRay"), whose
    // pending presses a landing clears, and the player status ("PlayerStatus"
    // on "PlayerManage"). Left unset, they are found in the scene when needed.
    Ref<SceneObject> Ray1, Ray2, PlayerStatus;
    float groundCheckDis = 0.2f;

    void Da();
    void TestStop();
    void CheckForLanding();

    void update() override;

    static void reflect(Reflector<FallingHolder>& r);

private:
    void hardLanding();
    void endFall();
    void standUp();
    Sequence LandingEnd();
    SceneObject* interactionRay() const;
    SceneObject* doorRay() const;
    SceneObject* playerStatus() const;

    SequenceId landingEnd_ = 0;
};

}  // namespace orv
