/*
 * Applies Activ to the camera's occlusion culling on each stay callback for the player, so a
 * change made elsewhere meanwhile is overridden.
 */
#include "atmosphere/Occ_NewArea.h"

#include "engine/physics/Collider.h"

namespace orv {

void Occ_NewArea::onTriggerStay(Collider& other) {
    if (!other.object().compareTag("Player")) return;
    if (!Cam) Cam = Camera::main(scene());
    if (Camera* cam = Cam.get()) cam->useOcclusionCulling = Activ;
}

void Occ_NewArea::reflect(Reflector<Occ_NewArea>& r) {
    r.field("Activ", &Occ_NewArea::Activ).field("Cam", &Occ_NewArea::Cam);
}
ORV_COMPONENT(Occ_NewArea);

}  // namespace orv
