#pragma once
// The touch first-person controller on the player object: it walks the
// player with the on-screen stick, turns the view with a finger dragged over
// the look area on the right of the screen (and with the desktop's look
// input, as a drag of that many pixels), bobs the camera and drops the
// player at a constant speed while nothing is underfoot.
//
// Three gates stop it: isAllowedToMove (everything), AbleToMove (walking;
// the view still turns) and CamK (looking). Others set them directly.
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/RectTransform.h"
#include "player/Joystick.h"

namespace orv {

class FallingHolder;

class MobileFPS : public Component, public ControllerHitListener {
public:
    Ref<SceneObject> playerCamera;  // its local rotation carries the pitch
    Ref<CharacterController> characterController;
    float cameraRotationSpeed = 2;  // replaced on wake by the settings key "sensitivity"
    float mouseLookSpeed = 0.12f;   // degrees per mouse count; replaced on wake by "MouseLook"
    float moveSpeed = 5;            // this frame's walking speed
    Ref<Animation> CameraAnim;      // "idle", "HeadBobAnimation", "HeadBobAnimation2", "HeadBobAnimation3"
    bool IsCrouched = false;
    // The object of the day cycle ("Days"), whose CurrentDay picks the head-bob
    // clip; when the scene leaves it unset, the scene's day cycle.
    Ref<SceneObject> SystemDay;
    Ref<SceneObject> groundCheck;  // a point at the player's feet
    float groundCheckRadius = 0.1f;
    Ref<SceneObject> CamPivot;
    bool isAllowedToMove = true;
    bool AbleToMove = true;
    bool CamK = true;
    bool CanFade = false;  // the camera's pitch eases back to level every frame
    float SpeedFade = 2;   // per second
    float FallSpeed = 9.81f;
    Ref<orv::FallingHolder> FallingHolder;  // its isFalling stops walking
    bool InWeb = false;
    float SpeedMove = 6;
    float SpeedMoveCrouch = 6;
    Ref<Joystick> movementJoystick;
    Ref<RectTransform> rightSideImage;  // the look area

    float rotationX = 0;  // pitch in degrees, within -90 .. 90
    vec2 inputVector{0};
    vec3 moveDirection{0};
    int activeTouchId = -1;

    void ResetRotation();
    void ReserRotation() { CanFade = true; }
    void AdjustSpeed(float newSpeed) { cameraRotationSpeed = newSpeed; }
    void RotateCamera(vec2 deltaPosition);
    void TurnBy(vec2 degrees);  // yaw and pitch up, as the desktop mouse turns
    void HandlePlayerMovement();
    void SetAnimationSpeed();

    void awake() override;
    void start() override;
    void update() override;
    void onControllerColliderHit(const ControllerColliderHit& hit) override;

    static void reflect(Reflector<MobileFPS>& r);

private:
    void finalStep();
    void touchLook();
    void fallStep();
    void moveController(vec3 displacement);
    void idle();
    void setBobSpeed(float speed);
    void crossFade(const char* clip);
    float currentDay() const;

    bool grounded_ = false;  // this frame's ground test at the feet
    std::string fadingTo_;   // the camera clip last cross-faded to
};

}  // namespace orv
