#pragma once
// The crawling mom's animation events: on her way she lets go of the
// spider key, and at the end she is gone.
#include "engine/core/Component.h"

namespace orv {

class MomCrawlHandle : public Component {
public:
    Ref<SceneObject> SpiderKey;   // stays where she drops it
    Ref<SceneObject> MomDisable;  // hidden when she is gone
    Ref<SceneObject> EnemyController;  // the object "EnemyController" when unset

    void DetachKey();
    void MomOFF();

    void start() override;

    static void reflect(Reflector<MomCrawlHandle>& r);
};

}  // namespace orv
