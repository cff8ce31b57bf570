/*
 * Plays clips and throws a spent shell in answer to operations registered by name. Reload and load
 * share oneShot, which uses the AudioSource on this object, while the shot is played at a point in
 * the world and then runs CasingShell, which can also be called by itself. An unset clip, template
 * or spawn point skips just its own part.
 */
#include "interaction/ShotgunHandSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/physics/Rigidbody.h"

namespace orv {

void ShotgunHandSounds::ReloadSound() { oneShot(Reload); }

void ShotgunHandSounds::LoadSound() { oneShot(Load); }

void ShotgunHandSounds::ShootSound() {
    if (Shoot) playClipAtPoint(world(), Shoot, object().position());
    CasingShell();
}

void ShotgunHandSounds::CasingShell() {
    SceneObject* at = CasingShot.get();
    if (!at || Casing.empty()) return;
    SceneObject* shell = scene().instantiate(Casing, at->position(), at->rotation());
    // The push is a single impulse along the spawn point's forward. A shell without a Rigidbody is
    // still created and simply gets no push.
    if (Rigidbody* body = shell ? shell->get<Rigidbody>() : nullptr)
        body->addForce(at->forward() * ForceShoot, ForceMode::Impulse);
}

void ShotgunHandSounds::oneShot(const std::shared_ptr<AudioClip>& clip) {
    if (AudioSource* source = object().get<AudioSource>(); source && clip) source->playOneShot(clip);
}

void ShotgunHandSounds::reflect(Reflector<ShotgunHandSounds>& r) {
    r.field("Reload", &ShotgunHandSounds::Reload).field("Load", &ShotgunHandSounds::Load);
    r.field("Shoot", &ShotgunHandSounds::Shoot).field("Casing", &ShotgunHandSounds::Casing);
    r.field("CasingShot", &ShotgunHandSounds::CasingShot).field("ForceShoot", &ShotgunHandSounds::ForceShoot);
    r.op("ReloadSound", &ShotgunHandSounds::ReloadSound).op("LoadSound", &ShotgunHandSounds::LoadSound);
    r.op("ShootSound", &ShotgunHandSounds::ShootSound).op("CasingShell", &ShotgunHandSounds::CasingShell);
}
ORV_COMPONENT(ShotgunHandSounds);

}  // namespace orv
