#pragma once
// The leg of meat hanging in the pantry ("Cowleg"): a shotgun blast bursts
// it into pieces that fall free, with a spray of blood.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace orv {

class CowlegRuin : public Component {
public:
    Ref<SceneObject> RuinParts;  // the pieces, hidden until the shot
    Template EffectRuin;

    void RuinMeat();

    static void reflect(Reflector<CowlegRuin>& r);
};

}  // namespace orv
