#pragma once
// The button on the attic's gable that closes the spider's hatch: a shot or
// a dart on it sends the spider away for good, unless it is already going
// for the player.
#include "engine/anim/Animation.h"
#include "engine/core/Component.h"

namespace orv {

class AtticSpider;
class SpiderAggro;

class AtticSpiderButton : public Component {
public:
    Ref<Animation> WoodPiece;  // the hatch, with its sound source
    Ref<SceneObject> Spider;
    Ref<orv::SpiderAggro> SpiderAggro_;
    Ref<orv::AtticSpider> AtticSpider_;

    void StopSpider();
    Sequence TakeSpiderAway();

    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<AtticSpiderButton>& r);
};

}  // namespace orv
