#pragma once
// The rig that carries the models of the held items. It keeps its place
// by the head it follows and turns after the head's turns a little late, so
// that the item in the hand swings into place when the player looks about.
// The hiding places hand it their own camera as its head. It leaves its
// parent when it starts: it stands on its own in the scene from then on.
#include "engine/core/Component.h"

namespace orv {

class FollowHand : public Component {
public:
    Ref<SceneObject> Head;
    float OffSet_x = 0, OffSet_y = 0, OffSet_z = 0;  // from the head, taken when it starts
    float RotateSpeed = 3;

    void start() override;
    void lateUpdate() override;

    static void reflect(Reflector<FollowHand>& r);

private:
    quat turned_{1, 0, 0, 0};  // its own rotation, whatever its parent does
};

}  // namespace orv
