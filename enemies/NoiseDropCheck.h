#pragma once
// A volume over a place the house enemies cannot reach (a roof, a shaft, a
// hole). While the player is in the matching area (CanRepos, kept by a
// NoisePlayerPresent volume), a noise object that lands in it is moved to
// RespawnPoint, where the enemy can go; otherwise it stays where it landed.
#include "engine/core/Component.h"

namespace orv {

class NoiseDropCheck : public Component {
public:
    Ref<SceneObject> RespawnPoint;
    bool CanRepos = false;

    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<NoiseDropCheck>& r);
};

// Either enemy's noise object.
bool isNoiseObject(const SceneObject& o);

}  // namespace orv
