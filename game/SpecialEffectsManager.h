#pragma once
// The extra particle effects of the special-effects option: mist over the two
// coffins, spores where the mom spider lurks and a foul vapour over a toilet.
// Hidden in the scene; shown when the game starts with the option on.
#include "engine/core/Component.h"

namespace orv {

class SpecialEffectsManager : public Component {
public:
    Ref<SceneObject> Coffin1, Coffin2, MomEff, ToiletEff;

    void start() override;

    static void reflect(Reflector<SpecialEffectsManager>& r);
};

}  // namespace orv
