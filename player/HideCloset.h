#pragma once
// Inside a closet: standing there hides the player in it, until its
// ClosetUnhid sees them out.
#include "engine/core/Component.h"

namespace orv {

class PlayerStatus;
class ClosetUnhid;

class HideCloset : public Component {
public:
    Ref<orv::PlayerStatus> PlayerStatus;
    Ref<SceneObject> Orvella, Grandpa;
    Ref<ClosetUnhid> UnHidScript;

    void onTriggerStay(Collider& other) override;

    static void reflect(Reflector<HideCloset>& r);
};

}  // namespace orv
