/*
 * Adds Grandpa's shout to the inherited sight: the base calls it in firstSighting, before
 * ChaseAction.
 */
#include "enemies/Eyes_Grandpa.h"

#include "enemies/AI_Orvella.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace orv {

void Eyes_Grandpa::shout() {
    // AI needs no check here: the base's fixedUpdate returns before any sighting when it is null.
    const SceneObject& grandpa = AI->object();
    if (!NoiseObjOrvella.empty()) scene().instantiate(NoiseObjOrvella, grandpa.position(), grandpa.rotation());
    if (Talk && !YappingClips.empty())
        Talk->playOneShot(YappingClips[size_t(world().random.range(0, int(YappingClips.size())))]);
}

void Eyes_Grandpa::reflect(Reflector<Eyes_Grandpa>& r) {
    r.inherit<Eyes_Orvella>();
    r.field("Talk", &Eyes_Grandpa::Talk).field("YappingClips", &Eyes_Grandpa::YappingClips);
    r.field("NoiseObjOrvella", &Eyes_Grandpa::NoiseObjOrvella);
}
ORV_COMPONENT(Eyes_Grandpa);

}  // namespace orv
