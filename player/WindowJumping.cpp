/*
 * Moves the player through the window in two halves. The first, jump, hides and places the player,
 * hangs the camera rig on the path and starts the clip; the second, Landing, waits for the clip's
 * length and undoes this on the other side. IsJumping is held from the start of the first to near
 * the end of the second, so a second jump can't take the rig away midway. One direction flag picks
 * the path, landing point and clip for both halves.
 */
#include "player/WindowJumping.h"

#include "atmosphere/BGManager.h"
#include "player/MobileFPS.h"

namespace orv {

void WindowJumping::JumpOutside() { jump(true); }
void WindowJumping::JumpInside() { jump(false); }

void WindowJumping::jump(bool outward) {
    if (IsJumping) return;  // one climb at a time
    IsJumping = true;
    SceneObject* player = Player.get();
    if (player) {
        player->setActive(false);
        if (SceneObject* at = (outward ? PosOutside : PosInside).get()) {
            vec3 feet = at->position();
            // Just the height is replaced; x, z and the rotation still come from PosInside.
            if (!outward) feet.y = InsideHeight;
            player->setPositionAndRotation(feet, at->rotation());
        }
    }
    if (Animation* window = Window.get()) window->play("WindowOpenClose");
    if (MobileFPS* fps = player ? player->get<MobileFPS>() : nullptr) fps->ResetRotation();
    playIdle();

    Animation* path = (outward ? CamGoOutside : CamGoInside).get();
    if (SceneObject* cam = Camera.get(); cam && path) {
        // The rig keeps its local values when it changes parent, so they are zeroed next to put it
        // exactly on the path object.
        cam->setParent(&path->object(), false);
        cam->setLocalEulerAngles(vec3(0));
        cam->setLocalPosition(vec3(0));
    }
    if (path) {
        // Switched on before its clip is started; Landing switches it off again.
        path->object().setActive(true);
        path->play(outward ? "CamInToOut" : "CamOutToIn");
    }
    if (BGManager* music = BGManager_.get()) {
        music->InHouse = !outward;
        music->InOutside = outward;
    }
    startSequence(Landing(outward));
}

// The head bob's rest pose, on the player's controller.
void WindowJumping::playIdle() {
    SceneObject* player = Player.get();
    MobileFPS* fps = player ? player->get<MobileFPS>() : nullptr;
    if (Animation* bob = fps ? fps->CameraAnim.get() : nullptr) bob->play("idle");
}

Sequence WindowJumping::Landing(bool outward) {
    Animation* path = (outward ? CamGoOutside : CamGoInside).get();
    float& length = outward ? Timer1 : Timer2;
    // Stored in Timer1 or Timer2 through the reference. Without a path it is 0, and the landing
    // follows without a camera ride.
    length = path ? path->getClipLength(outward ? "CamInToOut" : "CamOutToIn") : 0;
    co_await wait(length);

    // References are read again after the wait, since their objects may have gone in the meantime.
    SceneObject* cam = Camera.get();
    // The rig must leave the path before the path's object is switched off below, or the camera
    // would go off with it.
    if (cam && CamPivot) cam->setParent(CamPivot.get(), false);
    playIdle();
    SceneObject* player = Player.get();
    if (player) player->setActive(true);
    if (cam) {
        cam->setLocalPosition(vec3(0));
        // The identity rotation; glm's constructor takes w first.
        cam->setLocalRotation(quat(1, 0, 0, 0));
        cam->setLocalScale(vec3(1));
    }
    // Set at the landing, while the music flags already changed at the start of the jump.
    WentOutside = outward;
    IsJumping = false;
    if (Animation* ended = (outward ? CamGoOutside : CamGoInside).get()) ended->object().setActive(false);
    MobileFPS* fps = player ? player->get<MobileFPS>() : nullptr;
    if (Joystick* stick = fps ? fps->movementJoystick.get() : nullptr) stick->ResetJoystick();
}

void WindowJumping::reflect(Reflector<WindowJumping>& r) {
    r.field("WentOutside", &WindowJumping::WentOutside)
        .field("IsJumping", &WindowJumping::IsJumping)
        .field("Timer1", &WindowJumping::Timer1)
        .field("Timer2", &WindowJumping::Timer2)
        .field("Player", &WindowJumping::Player)
        .field("CamGoOutside", &WindowJumping::CamGoOutside)
        .field("CamGoInside", &WindowJumping::CamGoInside)
        .field("Camera", &WindowJumping::Camera)
        .field("CamPivot", &WindowJumping::CamPivot)
        .field("PosOutside", &WindowJumping::PosOutside)
        .field("PosInside", &WindowJumping::PosInside)
        .field("Window", &WindowJumping::Window)
        .field("BGManager", &WindowJumping::BGManager_);
    r.op("JumpOutside", &WindowJumping::JumpOutside).op("JumpInside", &WindowJumping::JumpInside);
}

ORV_COMPONENT(WindowJumping);

}  // namespace orv
