#pragma once
// A music-zone volume at a boundary of the house: the player walking in tells
// the music manager which ambience to play (the attic, outside or the house).
// The cellar's zone is the spider cellar's own entry and exit volumes.
#include "engine/core/Component.h"

namespace orv {

class BGManager;

class TriggerBackgroundNoise : public Component {
public:
    Ref<BGManager> BGManager_;  // the scene's when unset
    bool Attic = false, Outside = false, Inside = false;  // which zone this volume marks

    void start() override;
    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<TriggerBackgroundNoise>& r);
};

}  // namespace orv
