#pragma once
// The playhouse door while its padlock holds ("LekhusDoorLocked"): a press
// rattles it, at most once every half second. The playhouse key renames the
// door "LekhusDoor", and its AnimatedStuff makes it an ordinary door.
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace orv {

class PlayHouseDoor : public Component {
public:
    bool AttemptOpen = true;  // false for half a second after a rattle
    Ref<Animation> DoorAnim;
    std::shared_ptr<AudioClip> LekhusLocked;

    void AttemptLock();


    static void reflect(Reflector<PlayHouseDoor>& r);

private:
    Sequence AllowAgain();
};

}  // namespace orv
