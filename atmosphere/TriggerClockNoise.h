#pragma once
// The hall clock strikes as the player passes it, loud enough for the house
// enemies to hear (a noise object at the volume), and never over itself: it
// strikes again only once its chime has died away.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace orv {

class TriggerClockNoise : public Component {
public:
    Ref<SceneObject> Clock;  // with the chime's audio source and the "Klocka" clip
    Template NoiseObj;

    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<TriggerClockNoise>& r);
};

}  // namespace orv
