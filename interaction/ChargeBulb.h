#pragma once
// One of the four bulbs in the robot's room that the electric baton charges:
// red until the baton's spark reaches it, then green with its spark showing.
#include "engine/core/Component.h"

namespace orv {

class ChargeBulb : public Component {
public:
    Ref<SceneObject> Zap;   // the spark shown once charged
    Ref<SceneObject> Lamp;  // the bulb's glass

    void ZapIT();

    void start() override;

    static void reflect(Reflector<ChargeBulb>& r);
};

}  // namespace orv
