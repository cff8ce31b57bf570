/*
 * Shows her figure and, if a child carries the clip, plays the walk at three times its normal
 * pace.
 */
#include "game/EndCam1_2.h"

#include "engine/anim/Animation.h"

namespace orv {

void EndCam1_2::OrvellaComes() {
    SceneObject* orvella = Orvella.get();
    if (!orvella) return;
    Animation* walk = orvella->getInChildren<Animation>(true);
    AnimationState* clip = walk ? walk->state("OrvellaEnd") : nullptr;
    if (clip) clip->speed = 3;
    orvella->setActive(true);
    // A missing clip costs only the walk; the figure has been shown by now.
    if (clip) walk->play("OrvellaEnd");
}

void EndCam1_2::reflect(Reflector<EndCam1_2>& r) {
    r.inherit<EndCam>();
    r.field("Orvella", &EndCam1_2::Orvella);
    r.op("OrvellaComes", &EndCam1_2::OrvellaComes);
}

ORV_COMPONENT(EndCam1_2);

}  // namespace orv
