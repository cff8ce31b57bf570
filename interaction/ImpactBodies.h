#pragma once
// On an explosion: the moment it appears, every body within RadiusImpact is
// thrown away from it with an impulse of PushImpact.
#include "engine/core/Component.h"

namespace orv {

class ImpactBodies : public Component {
public:
    float RadiusImpact = 20;
    float PushImpact = 15;

    void start() override;

    static void reflect(Reflector<ImpactBodies>& r);
};

}  // namespace orv
