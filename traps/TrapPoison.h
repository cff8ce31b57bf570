#pragma once
// The poison canister the player can buy and put down. It arms when it lands
// on a floor, the ground or water; then the first one to touch it (the
// player, a house enemy, the mom spider) sets it off: it hisses, and 0.3
// seconds later its poison cloud stands for 14 seconds. It works once.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"

namespace orv {

class TrapPoison : public Component {
public:
    bool Poisoning = false;  // armed: it has landed
    bool Used = false;
    Ref<ParticleSystem> Sys;
    Ref<AudioSource> Sus;
    Ref<SceneObject> Trigger;  // the cloud

    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<TrapPoison>& r);

private:
    Sequence Cloud();
};

}  // namespace orv
