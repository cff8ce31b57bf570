#pragma once
// The volume at the moving car's front: an enemy it hits is knocked out,
// unless already down or busy with a catch.
#include "engine/core/Component.h"

namespace orv {

class HitCarLogic : public Component {
public:
    Ref<SceneObject> Status;  // the enemy controller's object; the scene's when unset

    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<HitCarLogic>& r);
};

}  // namespace orv
