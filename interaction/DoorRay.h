#pragma once
// The player's second interaction ray, for what an empty hand works: doors,
// drawers, cupboards, locked doors that only rattle, one-time fixtures and the
// window to jump through. It sits on the camera beside "PickRay", casts along
// the view every frame and shows its own interact button (Ring) while it looks
// at something that answers; a press (the button or the E key) acts on it.
// Openables are known by the names of their objects (see AnimatedStuff).
#include <functional>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace orv {

class Elevator;
class ObjectsManager;
class PlayerStatus;

class DoorRay : public Component {
public:
    float RaycastDis = 5;
    Ref<SceneObject> Ring;      // the door interact button
    bool buttonClicked = false;  // a press waits to be carried out
    Ref<SceneObject> PickRay;    // whose item label hides while the door button shows; found by name when unset
    Ref<PlayerStatus> PlayerStatus_;  // found on "PlayerManage" when unset
    Ref<SceneObject> WJ;        // the window jump ("WindowJumping"); found in the scene when unset
    Ref<SceneObject> Player;    // its fall and crouch state
    Ref<ObjectsManager> OM;     // which coffin is the right one; found in the scene when unset
    Ref<orv::Elevator> Elevator;  // the lift; found in the scene when unset
    Ref<SceneObject> Bomb1, Bomb2;  // under the two coffins of the spider cellar
    Ref<SceneObject> MicroSparks, NoiseSPWMicro;
    Template NoiseOrvella;      // the noise the microwave door makes
    std::shared_ptr<AudioClip> ClosedDoor, SteelClosed;  // rattles of the small door and the steel door

    // What a press on the object does; empty when nothing answers now.
    using Action = std::function<void()>;

    void AttemptDoor();        // the press, refused while it cannot act
    void HandleButtonClick();  // the press, always

    void start() override;
    void update() override;

    static void reflect(Reflector<DoorRay>& r);

private:
    Action actionOn(SceneObject& hit);
    Action windowAction();
    Action coffinLockAction(SceneObject& hit, int coffin);
    Action elevatorAction(SceneObject& hit);
    Action saunaOrPrisonAction(SceneObject& hit);
    Action guillotineOrCrowAction(SceneObject& hit);
    bool blocked() const;
    void showButton(bool shown);
    void hideItemLabel();

    bool keepButton_ = false;  // the lift's call buttons stay offered after a press
};

}  // namespace orv
