#pragma once
// In front of the bookcase that hides the secret room, on the study's side
// (the object "TriggerPushDoor"). The button on the study wall sets the
// bookcase ajar; once it is ajar and the player stands here, the player's
// push swings it wide open and this volume goes. Either order works.
#include "engine/anim/Animation.h"
#include "engine/core/Component.h"

namespace orv {

class PushSecretDoorTrigger : public Component {
public:
    bool IsClose = false;  // the player stands in the volume
    Ref<Animation> PushDoor;
    bool CanPush = false;  // the bookcase stands ajar

    void ClickButton();

    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(Reflector<PushSecretDoorTrigger>& r);

private:
    Sequence Ajar();
};

}  // namespace orv
