#pragma once
// Deep water in the caves: the player wading in splashes, once, until an
// Activate_Splash volume further on (or the way into the caves) makes it
// ready again. Out of the caves it stays quiet.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace orv {

class WaterSplash : public Component {
public:
    bool CanSplash = true;
    Ref<AudioSource> Audio;

    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<WaterSplash>& r);
};

}  // namespace orv
