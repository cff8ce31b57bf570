/*
 * Chooses one of two traps from the stored Textures setting at start, then springs it, plays a
 * slap and plays a laugh as the registered operations are called. The trigger does not read the
 * setting again but goes through both traps.
 */
#include "game/EndCam4.h"

#include "engine/anim/Animation.h"
#include "engine/core/World.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"

namespace orv {

void EndCam4::start() {
    if (world().settings().readInt(keys::Textures) == 1) setShown(BearTrapNM, true);
    else setShown(BearTrap, true);
}

void EndCam4::BearTrapTrigger() {
    // Pointers to the two references let one body serve both looks; an unset one is skipped.
    for (const Ref<SceneObject>* trap : {&BearTrap, &BearTrapNM}) {
        SceneObject* t = trap->get();
        if (!t) continue;
        if (auto* anim = t->get<Animation>()) anim->play("Beartrap");
        if (auto* sound = t->get<AudioSource>()) {
            // One-shots, so C1 and C2 sound together instead of the second replacing the first.
            if (C1) sound->playOneShot(C1);
            if (C2) sound->playOneShot(C2);
        }
    }
}

void EndCam4::SoundPlay() {
    if (AudioSource* slap = Slap.get()) slap->play();
}

void EndCam4::OrvellaLaugh() {
    if (Laugh) playClipAtPoint(world(), Laugh, object().position());
}

void EndCam4::reflect(Reflector<EndCam4>& r) {
    r.inherit<EndCam>();
    r.field("BearTrap", &EndCam4::BearTrap)
        .field("BearTrapNM", &EndCam4::BearTrapNM)
        .field("Slap", &EndCam4::Slap)
        .field("C1", &EndCam4::C1)
        .field("C2", &EndCam4::C2)
        .field("Laugh", &EndCam4::Laugh);
    r.op("BearTrapTrigger", &EndCam4::BearTrapTrigger)
        .op("SoundPlay", &EndCam4::SoundPlay)
        .op("OrvellaLaugh", &EndCam4::OrvellaLaugh);
}

ORV_COMPONENT(EndCam4);

}  // namespace orv
