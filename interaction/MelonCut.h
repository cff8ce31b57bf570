#pragma once
// The guillotine's cutting area. When the blade ("GiljotinKlinga") comes down
// into it, the cut makes a noise the house enemies hear, the watermelon lying
// there (if any) falls in two, and the area goes until the guillotine shows it
// again.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace orv {

class MelonCut : public Component {
public:
    Ref<SceneObject> Melon, DeadMelon;  // the whole melon on the block, and its halves
    Template Noice;                     // the noise object left by the cut
    Ref<SceneObject> CutArea;

    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<MelonCut>& r);
};

}  // namespace orv
