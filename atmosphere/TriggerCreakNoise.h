#pragma once
// A loose floorboard: stepping on it creaks (its own audio source) and leaves
// a noise object the house enemies come to. It rests for Number seconds
// before it can creak again, so pacing over it does not call them every step.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace orv {

class TriggerCreakNoise : public Component {
public:
    bool CanCreak = true;
    Template NoiseObj;
    float Number = 3;  // seconds until the floor can creak again

    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<TriggerCreakNoise>& r);

private:
    Sequence CreakAgain();
};

}  // namespace orv
