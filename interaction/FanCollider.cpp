/*
 * Plays the cut's sound and screen effect and holds the blades off for a while through the
 * Interactable flag, which Hurt clears and Rearm sets again.
 */
#include "interaction/FanCollider.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "player/ScreenEffects.h"

namespace orv {

namespace {
constexpr float rearmSeconds = 5;
}

void FanCollider::start() {
    if (!SE)
        if (SceneObject* effects = scene().findIncludingInactive("ScreenEffects")) SE = effects->get<ScreenEffects>();
}

// Interactable is not tested here, so a caller that respects the pause has to read it first.
void FanCollider::Hurt() {
    if (HurtSound) playClipAtPoint(world(), HurtSound, object().position());
    if (SE) SE->FanHurt();
    Interactable = false;
    startSequence(Rearm());
}

Sequence FanCollider::Rearm() {
    co_await wait(rearmSeconds);
    Interactable = true;
}

void FanCollider::reflect(Reflector<FanCollider>& r) {
    r.field("Interactable", &FanCollider::Interactable).field("SE", &FanCollider::SE);
    r.field("HurtSound", &FanCollider::HurtSound);
    r.op("Hurt", &FanCollider::Hurt);
}

ORV_COMPONENT(FanCollider);

}  // namespace orv
