#pragma once
// The area that goes with a NoiseDropCheck: while the player stands in it,
// noises landing in the unreachable place are moved to a reachable point.
#include "engine/core/Component.h"
#include "enemies/NoiseDropCheck.h"

namespace orv {

class NoisePlayerPresent : public Component {
public:
    Ref<NoiseDropCheck> DropCheck;

    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(Reflector<NoisePlayerPresent>& r);
};

}  // namespace orv
