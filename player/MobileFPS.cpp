/*
 * Moves and turns the player from the movement stick, touches and the mouse, and picks the
 * head-bob clip to match. Each unpaused update tests the ground and sets the frame's speed, then
 * walks, settles the body downward and chooses the clip, then handles looking, and last adds the
 * fall. The order matters: the walk leaves moveDirection for finalStep and inputVector for
 * SetAnimationSpeed, and the ground test feeds both moveController and the fall.
 */
#include "player/MobileFPS.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/Controls.h"
#include "game/Paused.h"
#include "player/Collaborators.h"
#include "player/FallingHolder.h"

namespace orv {

namespace {

constexpr float crossFadeTime = 0.3f;
constexpr const char* bobClips[] = {"HeadBobAnimation", "HeadBobAnimation2", "HeadBobAnimation3"};
constexpr float tiny = 0.00001f;

LayerMask groundLayers() {
    static const LayerMask mask = layers::mask({"Default", "Noisy"});
    return mask;
}

// Dividing by a length near zero would give huge or NaN components, so such a vector becomes zero.
vec3 unitOrZero(vec3 v) {
    float length = glm::length(v);
    return length > tiny ? v / length : vec3(0);
}

}  // namespace

void MobileFPS::awake() {
    cameraRotationSpeed = world().settings().readFloat("sensitivity", 2);
    mouseLookSpeed = std::clamp(world().settings().readFloat(keys::MouseLook, keys::MouseLookDefault),
                                keys::MouseLookMin, keys::MouseLookMax);
    world().app.cursorVisible = true;
}

void MobileFPS::start() {
    if (!SystemDay) SystemDay = collab::holderOf(scene(), "Days");
}

void MobileFPS::update() {
    // Both speeds are rewritten every frame, so a value set on them from outside does not last;
    // InWeb is the switch to use.
    SpeedMove = InWeb ? 2 : 6;
    SpeedMoveCrouch = InWeb ? 0.8f : 5.5f;
    // Set ahead of the pause check, so the stick's factor follows the crouch even while paused.
    if (Joystick* stick = movementJoystick.get()) stick->Sens = IsCrouched ? 1.25f : 1;
    if (Paused::IsPaused) return;

    // Trigger volumes are not ground: a player inside one still falls.
    grounded_ = groundCheck && Physics::checkSphere(world(), groundCheck->position(), groundCheckRadius,
                                                    groundLayers(), QueryTriggers::Ignore);
    if (CanFade && playerCamera) {
        vec3 e = playerCamera->localEulerAngles();
        // Angles above 180 are read as negative, so the view levels the short way: 350 becomes -10
        // and eases up to 0 instead of sinking through a whole turn.
        float x = e.x > 180 ? e.x - 360 : e.x;
        float t = math::clamp01(SpeedFade * time().deltaTime);
        playerCamera->setLocalEulerAngles(vec3(x + (0 - x) * t, e.y, e.z));
    }
    bool falling = FallingHolder && FallingHolder->isFalling;
    if (IsCrouched) {
        // In the air the speed is 0, so the stick cannot steer a fall.
        moveSpeed = falling ? 0 : SpeedMoveCrouch;
        // This rate lasts only on frames without movement; SetAnimationSpeed overwrites it from
        // the stick later in the same update.
        setBobSpeed(0.7f);
    } else {
        moveSpeed = falling ? 0 : SpeedMove;
        setBobSpeed(1);
    }

    // Clearing isAllowedToMove stops looking as well as walking; clearing AbleToMove stops walking
    // only. Falling goes on in both cases.
    if (!isAllowedToMove) {
        idle();
    } else {
        if (AbleToMove) {
            HandlePlayerMovement();
            finalStep();
            SetAnimationSpeed();
        } else {
            idle();
        }
        if (CamK) touchLook();
    }
    if (!grounded_) fallStep();
}

// Walks along the stick at a speed that grows with its push. Fully pushed, standing gives 6 * 1 *
// 1 = 6 units per second, and crouched 5.5 * 1.25 * 0.4 = 2.75; with InWeb these become 2 and 0.4.
void MobileFPS::HandlePlayerMovement() {
    Joystick* stick = movementJoystick.get();
    inputVector = stick ? stick->GetInputVector() : vec2(0);
    float s = moveSpeed * (stick ? stick->Sens : 1) * glm::length(inputVector);
    if (IsCrouched) s *= 0.4f;
    // Directions come from the camera's parent, not the camera, so the view's own pitch does not
    // enter the walk.
    const SceneObject* frame = playerCamera && playerCamera->parent() ? playerCamera->parent() : &object();
    vec3 v = frame->forward() * (inputVector.y * s) + frame->right() * (inputVector.x * s);
    moveDirection = unitOrZero(v);
    // Flattened and brought back to unit length, so a tilted frame does not slow the walk; the
    // speed is applied only afterwards.
    vec3 flat = unitOrZero(vec3(moveDirection.x, 0, moveDirection.z));
    moveController(flat * s * time().deltaTime);
}

// Must follow HandlePlayerMovement, whose direction it reads. With an upright frame the vertical
// part is 0, so moveController turns this into its downward step when there is ground at the feet.
void MobileFPS::finalStep() {
    moveDirection.x = moveDirection.z = 0;
    moveController(vec3(0, moveDirection.y, 0) * time().deltaTime);
}

// Falls at a constant FallSpeed, without gathering speed. It moves only if the controller also
// reports no ground, after the sphere test in update has already failed.
void MobileFPS::fallStep() {
    if (characterController && !characterController->isGrounded())
        characterController->move(vec3(0, -1, 0) * FallSpeed * time().deltaTime);
}

void MobileFPS::moveController(vec3 displacement) {
    CharacterController* cc = characterController.get();
    if (!cc) return;
    // A move of nothing tells the controller nothing about the ground beneath
    // it (it reports no contact at all). With ground at the feet it feels down
    // instead, as far as a walking step would follow the ground: that sets it
    // down on what the ground test found and keeps it grounded while standing.
    if (glm::length(displacement) < tiny) displacement = grounded_ ? vec3(0, -cc->stepOffset, 0) : vec3(0);
    cc->move(displacement);
}

// Ties the bob to the stick: half a push gives 0.725 standing and 0.525 crouched, and a full push
// reaches 1 and 0.7, the rates update sets.
void MobileFPS::SetAnimationSpeed() {
    float m = std::min(glm::length(inputVector), 1.0f);
    setBobSpeed(IsCrouched ? 0.35f + 0.35f * m : 0.45f + 0.55f * m);
    if (!(glm::length(inputVector) > 0)) return crossFade("idle");
    // Days are matched exactly; any other value, such as the 0 of a scene without a day cycle,
    // starts no fade and leaves the current clip as it is.
    float day = currentDay();
    if (day == 1 || day == 6) crossFade(bobClips[0]);
    else if (day == 2) crossFade(bobClips[1]);
    else if (day == 3 || day == 4 || day == 5) crossFade(bobClips[2]);
}

void MobileFPS::touchLook() {
    if (vec2 look = world().input.lookDelta(); look != vec2(0)) RotateCamera(look);
    // The mouse turns by its own speed, apart from the touch look speed and the frame time.
    if (vec2 mouse = world().input.mouseLookDelta(); mouse != vec2(0)) TurnBy(mouse * mouseLookSpeed);
    const std::vector<Touch>& touches = world().input.touches();
    if (touches.empty()) {
        activeTouchId = -1;
        return;
    }
    for (const Touch& t : touches) {
        vec2 local;
        bool inside = rightSideImage && rightSideImage->screenPointToLocalPointInRectangle(t.position, local) &&
                      rightSideImage->rect().contains(local);
        if (inside) {
            // The first finger to go down inside the area takes the look, so a second finger's
            // motion is not added to it.
            if (t.phase == TouchPhase::Began && activeTouchId == -1) activeTouchId = t.fingerId;
            else if (t.phase == TouchPhase::Moved && t.fingerId == activeTouchId) RotateCamera(t.deltaPosition);
            else if (t.phase == TouchPhase::Ended && t.fingerId == activeTouchId) activeTouchId = -1;
        } else if (t.phase == TouchPhase::Began && t.fingerId == activeTouchId) {
            // This finger has only just gone down outside the area, so the recorded id belongs to
            // an earlier touch and is dropped.
            activeTouchId = -1;
        }
    }
}

// Scaled by frame time: with a sensitivity of 2, a drag of 10 in a frame of 1/60 s turns the view
// by a third of a degree.
void MobileFPS::RotateCamera(vec2 deltaPosition) { TurnBy(cameraRotationSpeed * deltaPosition * time().deltaTime); }

// Yaw turns the whole body, so walking follows the view, while pitch turns the camera alone. The
// clamp stops the view at straight up and down: from 80, a further 20 ends at 90.
void MobileFPS::TurnBy(vec2 degrees) {
    object().rotate(vec3(0, degrees.x, 0));
    rotationX = std::clamp(rotationX - degrees.y, -90.0f, 90.0f);
    if (playerCamera) playerCamera->setLocalRotation(glm::angleAxis(glm::radians(rotationX), math::right));
}

void MobileFPS::ResetRotation() {
    if (CameraAnim) CameraAnim->setEnabled(false);
    // The stored pitch has to be cleared along with the camera, or the next TurnBy would bring the
    // old angle back.
    rotationX = 0;
    if (playerCamera) playerCamera->setLocalRotation(quat(1, 0, 0, 0));
    if (CameraAnim) CameraAnim->setEnabled(true);
}

void MobileFPS::onControllerColliderHit(const ControllerColliderHit& hit) {
    Rigidbody* body = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
    // Hits from a mostly downward move are skipped, so settling onto a loose body does not shove
    // it.
    if (!body || body->isKinematic || hit.moveDirection.y < -0.2f) return;
    // The velocity is replaced, not added to, so repeated contact cannot build up speed; the
    // body's vertical motion is set to 0.
    body->setVelocity(vec3(hit.moveDirection.x * 3.6f, 0, hit.moveDirection.z * 3.6f));
}

void MobileFPS::idle() {
    crossFade("idle");
    // Cleared on each blocked frame, so no old direction is left to walk on once movement returns.
    if (Joystick* stick = movementJoystick.get()) stick->ResetJoystick();
}

void MobileFPS::setBobSpeed(float speed) {
    if (!CameraAnim) return;
    for (const char* clip : bobClips)
        if (AnimationState* s = CameraAnim->state(clip)) s->speed = speed;
}

void MobileFPS::crossFade(const char* clip) {
    // A new cross-fade starts the fade again from the weights of the moment,
    // so one every frame would never let the other clips fade out: fade once.
    if (!CameraAnim || (fadingTo_ == clip && CameraAnim->isPlaying(clip))) return;
    // Remembered only if the fade started, so a failed one is tried again at the next call.
    if (CameraAnim->crossFade(clip, crossFadeTime)) fadingTo_ = clip;
}

float MobileFPS::currentDay() const {
    Json day = collab::read(SystemDay.get(), "Days", "CurrentDay");
    return day.is_number() ? day.get<float>() : 0;  // no day cycle: no day's clip
}

void MobileFPS::reflect(Reflector<MobileFPS>& r) {
    r.field("playerCamera", &MobileFPS::playerCamera).field("characterController", &MobileFPS::characterController);
    r.field("cameraRotationSpeed", &MobileFPS::cameraRotationSpeed).field("moveSpeed", &MobileFPS::moveSpeed);
    r.field("mouseLookSpeed", &MobileFPS::mouseLookSpeed);
    r.field("CameraAnim", &MobileFPS::CameraAnim).field("IsCrouched", &MobileFPS::IsCrouched);
    r.field("SystemDay", &MobileFPS::SystemDay).field("groundCheck", &MobileFPS::groundCheck);
    r.field("groundCheckRadius", &MobileFPS::groundCheckRadius).field("CamPivot", &MobileFPS::CamPivot);
    r.field("isAllowedToMove", &MobileFPS::isAllowedToMove).field("AbleToMove", &MobileFPS::AbleToMove);
    r.field("CamK", &MobileFPS::CamK).field("CanFade", &MobileFPS::CanFade).field("SpeedFade", &MobileFPS::SpeedFade);
    r.field("FallSpeed", &MobileFPS::FallSpeed).field("FallingHolder", &MobileFPS::FallingHolder);
    r.field("InWeb", &MobileFPS::InWeb).field("SpeedMove", &MobileFPS::SpeedMove);
    r.field("SpeedMoveCrouch", &MobileFPS::SpeedMoveCrouch).field("movementJoystick", &MobileFPS::movementJoystick);
    r.field("rightSideImage", &MobileFPS::rightSideImage);
    r.field("rotationX", &MobileFPS::rotationX).field("inputVector", &MobileFPS::inputVector);
    r.field("moveDirection", &MobileFPS::moveDirection).field("activeTouchId", &MobileFPS::activeTouchId);
    r.op("ResetRotation", &MobileFPS::ResetRotation).op("ReserRotation", &MobileFPS::ReserRotation);
    r.op("AdjustSpeed", &MobileFPS::AdjustSpeed).op("HandlePlayerMovement", &MobileFPS::HandlePlayerMovement);
    r.op("SetAnimationSpeed", &MobileFPS::SetAnimationSpeed);
}
ORV_COMPONENT(MobileFPS);

}  // namespace orv
