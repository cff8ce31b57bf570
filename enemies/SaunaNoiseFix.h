#pragma once
// A noise made in the sauna is moved where the enemies can hear it from: to
// RespawnPointNo, outside, while the door is shut or barred; else to
// RespawnPoint inside.
#include "engine/core/Component.h"

namespace orv {

class SaunaDeath;

class SaunaNoiseFix : public Component {
public:
    Ref<SaunaDeath> Sdeath;
    Ref<SceneObject> RespawnPoint, RespawnPointNo;

    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<SaunaNoiseFix>& r);
};

}  // namespace orv
