/*
 * Moves a noise object to the respawn point at the moment it enters the volume.
 */
#include "enemies/NoiseDropCheck.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace orv {

// The two tags differ in one letter, j against i, and either one counts.
bool isNoiseObject(const SceneObject& o) { return o.compareTag("noiseobject") || o.compareTag("noiseobiect"); }

void NoiseDropCheck::onTriggerEnter(Collider& other) {
    SceneObject& o = other.object();
    // Tested on entry only, so setting CanRepos later does not move an object already inside.
    if (CanRepos && isNoiseObject(o))
        if (SceneObject* point = RespawnPoint.get()) o.setPosition(point->position());
}

void NoiseDropCheck::reflect(Reflector<NoiseDropCheck>& r) {
    r.field("RespawnPoint", &NoiseDropCheck::RespawnPoint).field("CanRepos", &NoiseDropCheck::CanRepos);
}
ORV_COMPONENT(NoiseDropCheck);

}  // namespace orv
