#include "game/EndCam2.h"

namespace orv {

void EndCam2::OrvellaComes() {
    if (Animation* orvella = Orvella.get()) orvella->crossFade("OrvellaLooking");
}

// The guillotine is a trap of the house; it drops through its own operation.
void EndCam2::OrvellaPull() {
    if (SceneObject* guillotine = GAnim.get())
        for (auto& c : guillotine->components())
            if (const OperationInfo* op = c->type().operation("Start1")) {
                callOperation(*c, *op, nullptr, nullptr);
                break;
            }
    if (Animation* orvella = Orvella.get()) orvella->crossFade("OrvellaPullGiljotin");
}

void EndCam2::reflect(Reflector<EndCam2>& r) {
    r.inherit<EndCam>();
    r.field("Orvella", &EndCam2::Orvella).field("GAnim", &EndCam2::GAnim);
    r.op("OrvellaComes", &EndCam2::OrvellaComes).op("OrvellaPull", &EndCam2::OrvellaPull);
}

ORV_COMPONENT(EndCam2);

}  // namespace orv
