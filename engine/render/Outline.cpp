/*
 * Exposes the outline's three settings as reflected fields and registers the component.
 */
#include "engine/render/Outline.h"

namespace orv {

void Outline::reflect(Reflector<Outline>& r) {
    r.field("mode", &Outline::mode).field("outlineColor", &Outline::outlineColor).field("outlineWidth", &Outline::outlineWidth);
}
ORV_COMPONENT(Outline);

}  // namespace orv
