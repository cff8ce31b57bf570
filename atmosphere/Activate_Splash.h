#pragma once
// Walking out of the water past this volume makes its splash ready again.
#include "atmosphere/WaterSplash.h"
#include "engine/core/Component.h"

namespace orv {

class Activate_Splash : public Component {
public:
    Ref<WaterSplash> WS;

    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<Activate_Splash>& r);
};

}  // namespace orv
