/*
 * Keeps the player controller's InWeb flag true while a web is touched, with a sound on entry.
 */
#include "creatures/WebDetector.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "player/MobileFPS.h"

namespace orv {

namespace {
bool isWeb(const Collider& c) { return c.object().name() == "WebTrap"; }
}  // namespace

void WebDetector::onTriggerEnter(Collider& other) {
    if (!isWeb(other)) return;
    if (WebEnter) playClipAtPoint(world(), WebEnter, object().position());
    if (FPS) FPS->InWeb = true;
}

void WebDetector::onTriggerStay(Collider& other) {
    // Set again on each stay, so leaving one web does not free a player still standing in another.
    if (isWeb(other) && FPS) FPS->InWeb = true;
}

void WebDetector::onTriggerExit(Collider& other) {
    if (isWeb(other) && FPS) FPS->InWeb = false;
}

void WebDetector::reflect(Reflector<WebDetector>& r) {
    r.field("FPS", &WebDetector::FPS).field("WebEnter", &WebDetector::WebEnter);
}
ORV_COMPONENT(WebDetector);

}  // namespace orv
