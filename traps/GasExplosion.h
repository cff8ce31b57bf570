#pragma once
// The blast of the explosive trap. The moment it appears it kills the player
// and knocks out the house enemies anywhere within its radius, walls or not,
// stuns the mom spider, and throws loose things away from its centre.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace orv {

class GasExplosion : public Component {
public:
    float RadiusImpact = 20;
    float PushImpact = 15;
    bool CanKillPlayer = true;
    Ref<SceneObject> PlayerStatus;  // "PlayerManage", found when the blast goes off

    void start() override;

    static void reflect(Reflector<GasExplosion>& r);
};

}  // namespace orv
