#pragma once
// The attic spider's corner: a player standing in it angers the spider,
// unless the spider is busy with meat or its hatch has been closed.
#include "engine/core/Component.h"

namespace orv {

class AtticSpider;

class SpiderAggro : public Component {
public:
    Ref<orv::AtticSpider> AtticSpider_;  // the scene's when unset
    bool StopAggro = false;  // the hatch was closed: the spider is gone for good

    void start() override;
    void onTriggerStay(Collider& other) override;

    static void reflect(Reflector<SpiderAggro>& r);
};

}  // namespace orv
