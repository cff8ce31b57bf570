#pragma once
// The space just outside a closet's door: passing through it on the way out
// means the player is no longer hidden in that closet.
#include "engine/core/Component.h"

namespace orv {

class PlayerStatus;

class ClosetUnhid : public Component {
public:
    Ref<orv::PlayerStatus> PlayerStatus;
    Ref<SceneObject> Orvella, Grandpa;
    bool Hid = false;  // the player is hidden in this closet

    void onTriggerStay(Collider& other) override;

    static void reflect(Reflector<ClosetUnhid>& r);
};

}  // namespace orv
