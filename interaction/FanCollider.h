#pragma once
// The attic fan's turning blades (the object "FanCollider" in front of them).
// A hand put into them through the door ray gets cut: a short hurt, then the
// blades can hurt again only after 5 seconds. The puzzle state hides this
// object once the fan's cable is cut and the blades stop.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace orv {

class ScreenEffects;

class FanCollider : public Component {
public:
    bool Interactable = true;
    Ref<ScreenEffects> SE;  // the object "ScreenEffects" when unset
    std::shared_ptr<AudioClip> HurtSound;

    void Hurt();

    void start() override;

    static void reflect(Reflector<FanCollider>& r);

private:
    Sequence Rearm();
};

}  // namespace orv
