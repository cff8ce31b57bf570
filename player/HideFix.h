#pragma once
// Under furniture where the player's own position would lead an enemy
// wrong (deep under a long piece): the enemies are told a fixed point instead.
#include "engine/core/Component.h"

namespace orv {

class PlayerStatus;

class HideFix : public Component {
public:
    Ref<orv::PlayerStatus> PlayerStatus;
    Ref<SceneObject> PosFixPlayerOn;  // what the enemies are told
    Ref<SceneObject> Orvella, Grandpa;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(Reflector<HideFix>& r);
};

}  // namespace orv
