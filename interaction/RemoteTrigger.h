#pragma once
// The remote control's range: a trigger volume by the small door under the
// stairs. The remote's button works only while the player stands in it.
#include "engine/core/Component.h"

namespace orv {

class PickRay;

class RemoteTrigger : public Component {
public:
    Ref<PickRay> Ray_;  // the scene's when left empty

    void start() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(Reflector<RemoteTrigger>& r);
};

}  // namespace orv
