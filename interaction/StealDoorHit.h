#pragma once
// The target plate beside the steel door of the electric room, on the
// storage side. A dart in it (a collider tagged "arrow" entering its volume)
// or a shotgun hit on "SkjutplattaCollider" flips it, which turns the door's
// handle and unlocks the door for good: from then on it is an ordinary door
// ("StealDoor").
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace orv {

class StealDoorHit : public Component {
public:
    std::shared_ptr<AudioClip> Unlocked;  // on the plate's own audio source
    Ref<Animation> Target, Handle;         // the plate ("skjutPlatta"), the door's handle ("skjutPlattaDel1")
    bool Hit = false;
    Ref<SceneObject> StealDoor;  // the door's leaf

    void OpenIt();

    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<StealDoorHit>& r);
};

}  // namespace orv
