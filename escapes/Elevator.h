#pragma once
// The goods lift between the cellar and the kitchen. Its car carries its own
// sliding doors; the door ray opens and closes them and presses its buttons:
// the one in the car and the kitchen's call send it to the other level with
// the doors shut, the cellar's call brings it down whatever its doors do.
// Whoever stands on the car's floor rides with it.
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace orv {

class Elevator : public Component {
public:
    Ref<Animation> ElevatorAnim;  // moves the car ("HissUpp", "HissNer")
    Ref<Animation> ElevatorDoor;  // slides its doors ("ElevatorDoorsOpen", "ElevatorDoorsClose")
    Ref<AudioSource> Audio, HissSound;
    std::shared_ptr<AudioClip> DoorsOpen, DoorsClose;
    bool ClosedLift = true;
    bool IsUp = false;
    Ref<SceneObject> Player;  // the rider; "Player" when unset
    vec3 FloorHalfSize{0.85f, 0, 1.03f};  // the car's floor about the car's origin, where a rider stands

    void AttemptUseElevator();
    void OpenElevator();
    void CloseElevator();
    void DownNow();
    // Neither the car nor its doors are moving: only then do the doors and buttons answer.
    bool Idle() const;

    void start() override;
    void lateUpdate() override;

    static void reflect(Reflector<Elevator>& r);

private:
    Sequence GoingUp(float length);
    Sequence GoingDown(float length);
    void UpNow();
    bool rides(vec3 feet, vec3 carBefore) const;

    vec3 carAt_{0};
};

}  // namespace orv
