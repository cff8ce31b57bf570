#pragma once
// What a bed, the car and a coffin share as hiding places: the player walks
// up to one, presses the hide button (or R) and is inside. The view moves to
// the place's own camera, the body and the on-screen controls go away, and
// the player status carries the place's flag, which the house enemies read.
// Whether an enemy saw the player get in is settled at that moment.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace orv {

class PlayerStatus;
class PickRay;

class EnterablePlace : public Component {
public:
    Ref<orv::PlayerStatus> PlayerStatus;  // where the hiding flags live
    Ref<orv::PlayerStatus> StatusPL;      // read for the catch and the death
    Ref<Image> ButtonSprite;              // the enter and leave button
    std::shared_ptr<Texture> InSprite, OutSprite;
    Ref<AudioSource> Audio;
    std::shared_ptr<AudioClip> GetIn, GetOut;
    Ref<SceneObject> PlayerNewPos;  // where the hidden body lies, in the place
    // Where the player stands up on getting out, beside the place: the body
    // lies in the furniture, where nobody can stand. Unset: PlayerNewPos.
    Ref<SceneObject> PlayerOutPos;
    Ref<SceneObject> Player;
    Ref<SceneObject> OriginalCam, CamInside, CamHand;
    float TimerAgain = 0;  // since the last enter or leave
    float MaxAgain = 2;    // the button's picture comes back after this
    Ref<SceneObject> Handheld;  // the rig the held item hangs on
    Ref<orv::Canvas> Canvas;    // the game's on-screen controls
    Ref<PickRay> RayP;
    Ref<SceneObject> OrvellaEye, GrandpaEye;

    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(Reflector<EnterablePlace>& r);

protected:
    virtual bool& inside() = 0;
    virtual bool& near() = 0;
    virtual void setStatusFlag(bool on) = 0;
    virtual bool nearWhileStaying() const { return false; }  // the car: near while in its volume
    virtual bool usable() const { return true; }              // the car: not while it drives
    virtual void perFrame() {}                                // the coffins' lids
    virtual void beforeLeaving() {}

    // The button's road; like the R key's, a press too soon after the last
    // enter or leave, or while paused, does nothing.
    void toggleFromButton(bool resetJoystickOnEnter, bool resetJoystickOnLeave);
    void enter(bool fromButton, bool resetJoystick);
    void leave(bool resetJoystick);

private:
    bool allowed() const;
    void handFollows(SceneObject* head);
    bool isPlayer(const Collider& other) const;
};

}  // namespace orv
