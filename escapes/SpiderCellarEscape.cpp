/*
 * Starts the pipe escape the first time the player enters the trigger.
 */
#include "escapes/SpiderCellarEscape.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "escapes/Escapes.h"

namespace orv {

void SpiderCellarEscape::onTriggerEnter(Collider& other) {
    if (Stopped || !other.object().compareTag("Player")) return;
    // Looked up on first contact and kept, with inactive objects included in the search.
    if (!Escapes_) Escapes_ = scene().findComponent<Escapes>(true);
    if (Escapes_) Escapes_->EscapeCellar();
    // Set even when no Escapes was found, so the trigger does not try again.
    Stopped = true;
}

void SpiderCellarEscape::reflect(Reflector<SpiderCellarEscape>& r) {
    r.field("Escapes_", &SpiderCellarEscape::Escapes_).field("Stopped", &SpiderCellarEscape::Stopped);
}
ORV_COMPONENT(SpiderCellarEscape);

}  // namespace orv
