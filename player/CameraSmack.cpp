/*
 * Swaps the intact camera for the broken one and switches the old collider off. Each reference may
 * be unset, and a repeated call sets the same states again.
 */
#include "player/CameraSmack.h"

#include "engine/physics/Collider.h"

namespace orv {

void CameraSmack::SmackCam() {
    if (Smacked) Smacked->setActive(true);
    if (Collider* c = OldTrigger ? OldTrigger->get<Collider>() : nullptr) c->setEnabled(false);
    if (Camera) Camera->setActive(false);
}

void CameraSmack::reflect(Reflector<CameraSmack>& r) {
    r.field("Camera", &CameraSmack::Camera).field("Smacked", &CameraSmack::Smacked);
    r.field("OldTrigger", &CameraSmack::OldTrigger);
    r.op("SmackCam", &CameraSmack::SmackCam);
}
ORV_COMPONENT(CameraSmack);

}  // namespace orv
