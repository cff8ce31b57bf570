#pragma once
// A Grandpa figure outside the game's AI (a cut scene) carries what he carries
// in this game: the cane with "Grandpa" 1, the shotgun with 2.
#include "engine/core/Component.h"

namespace orv {

class GrandpaCutsceneCheck : public Component {
public:
    Ref<SceneObject> Cane, Shooty;

    void start() override;

    static void reflect(Reflector<GrandpaCutsceneCheck>& r);
};

}  // namespace orv
