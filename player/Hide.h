#pragma once
// A walk-in hiding spot: behind something (regular), under furniture, or in
// a closet, in any combination. Standing in it tells the house enemies what
// they may know of the player.
#include "engine/core/Component.h"

namespace orv {

class PlayerStatus;

class Hide : public Component {
public:
    Ref<orv::PlayerStatus> PlayerStatus;
    bool RegularHide = true, UnderStuffHide = false, ClosetHiding = false;
    Ref<SceneObject> Orvella, Grandpa;  // the enemies' AI objects

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(Reflector<Hide>& r);
};

}  // namespace orv
