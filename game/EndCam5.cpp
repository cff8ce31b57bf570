/*
 * Plays the laugh at the position of OrvellaPoint through its one operation, and stays silent when
 * the point or the clip is unset.
 */
#include "game/EndCam5.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace orv {

void EndCam5::OrvellaLaugh() {
    if (SceneObject* at = OrvellaPoint.get(); at && Laugh) playClipAtPoint(world(), Laugh, at->position());
}

void EndCam5::reflect(Reflector<EndCam5>& r) {
    r.inherit<EndCam>();
    r.field("OrvellaPoint", &EndCam5::OrvellaPoint).field("Laugh", &EndCam5::Laugh);
    r.op("OrvellaLaugh", &EndCam5::OrvellaLaugh);
}

ORV_COMPONENT(EndCam5);

}  // namespace orv
