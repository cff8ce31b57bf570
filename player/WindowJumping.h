#pragma once
// Climbing out through the kitchen window onto the backyard and back in. The
// climb is a camera path: the player object is switched off while the camera
// rig rides the path's clip, then the player stands at the landing point on
// the other side. Others refuse to act on the player while IsJumping holds
// (the rays, catching, weapons).
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"

namespace orv {

class BGManager;

class WindowJumping : public Component {
public:
    bool WentOutside = false;  // the player is out in the backyard; the music manager also sets it by zone
    bool IsJumping = false;
    float Timer1 = 0, Timer2 = 0;  // the length of the last outward and inward camera path
    Ref<SceneObject> Player;
    // The camera paths ("CamInToOut", "CamOutToIn"); their objects are on only during a jump.
    Ref<Animation> CamGoOutside, CamGoInside;
    // The camera rig that rides the path: the head-bob holder with the camera,
    // whose "idle" the player's controller plays.
    Ref<SceneObject> Camera;
    Ref<SceneObject> CamPivot;  // the rig's own parent
    Ref<SceneObject> PosOutside, PosInside;
    Ref<Animation> Window;  // "WindowOpenClose"
    Ref<BGManager> BGManager_;

    // Indoors the player always lands at this height, whatever PosInside's own.
    static constexpr float InsideHeight = 14.2918f;

    void JumpOutside();
    void JumpInside();

    static void reflect(Reflector<WindowJumping>& r);

private:
    void jump(bool outward);
    void playIdle();
    Sequence Landing(bool outward);
};

}  // namespace orv
