#pragma once
// The volume at the cave's arch: the first time the player walks through,
// the mom spider appears with her sound and the cellar music. It works once.
#include "engine/core/Component.h"

namespace orv {

class MomActivation : public Component {
public:
    // By their names ("MomSpider", "MomAppearS") and the music's cellar bed when unset.
    Ref<SceneObject> MomSpider, MomAppearS, MusicCellar;

    void start() override;
    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<MomActivation>& r);
};

}  // namespace orv
