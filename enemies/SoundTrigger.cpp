/*
 * Sorts what the trigger touches by tag or name and answers with sounds, noise objects, removal or
 * a return to the reset point. Stopped holds back every landing, while TimesDropped holds back the
 * sound of an OnlyOnce item but not its noise objects.
 */
#include "enemies/SoundTrigger.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "player/Collaborators.h"
#include "traps/DestroyTimer.h"

namespace orv {

void SoundTrigger::start() { SpawnBack = scene().find("ObjectResetPoint"); }

// The object to move or to put on another layer: the parent, or this object when it has none.
SceneObject& SoundTrigger::item() const {
    SceneObject* parent = object().parent();
    return parent ? *parent : object();
}

void SoundTrigger::onTriggerEnter(Collider& other) {
    const SceneObject& o = other.object();
    if (o.compareTag("water")) {
        Stopped = true;
        if (WaterDes) destroyLater(object(), 15);
    } else if (o.compareTag("golv")) {
        if (!Stopped) landed(true);
    } else if (o.compareTag("Noice")) {
        if (!Stopped) landed(false);
    } else if (o.name() == "ResetFloor") {
        // Not held back by Stopped: a silenced item still comes back.
        fellOutOfTheWorld();
    }
}

// Every floor drop makes its noise objects, even when the sound plays only
// once; a creaking floor is heard by the player only.
void SoundTrigger::landed(bool heardByEnemies) {
    if (heardByEnemies) spawnNoise(NoiseOBJ_Orvella);
    if (!OnlyOnce) {
        if (DestroyOnSound) destroyLater(object(), 10);
        playDropSound();
    } else if (TimesDropped == 0) {
        playDropSound();
        if (DestroyOnSound) destroyLater(object(), heardByEnemies ? 10 : 15);
        // A layer named "Door" must exist, as the result is used unchecked; it is looked up once
        // for all items.
        static const int doorLayer = *layers::index("Door");
        item().setLayer(doorLayer);
        // Set even if playDropSound() found no clip or source, so the first landing counts in any
        // case.
        TimesDropped = 1;
    }
    if (heardByEnemies && AlertsGrandpa) spawnNoise(NoiseOBJ_Grandpa);
}

void SoundTrigger::playDropSound() {
    if (Sounds.empty()) return;
    const auto& clip = Sounds[world().random.range(0, int(Sounds.size()))];
    AudioSource* source = get<AudioSource>();
    // A source on the trigger's own object goes before one on the item.
    if (!source) source = item().get<AudioSource>();
    if (source && clip) source->playOneShot(clip);
}

void SoundTrigger::spawnNoise(const Template& noise) {
    if (!noise.empty()) scene().instantiate(noise, object().position(), object().rotation());
}

void SoundTrigger::fellOutOfTheWorld() {
    // Without a reset point the item stays where it is, but PickRay is still told.
    if (SceneObject* back = SpawnBack.get()) item().setPosition(back->position());
    collab::call(scene().find("PickRay"), "PickRay", "FellObjectBackyard");
}

void SoundTrigger::reflect(Reflector<SoundTrigger>& r) {
    r.field("Sounds", &SoundTrigger::Sounds)
        .field("OnlyOnce", &SoundTrigger::OnlyOnce)
        .field("TimesDropped", &SoundTrigger::TimesDropped)
        .field("Stopped", &SoundTrigger::Stopped)
        .field("AlertsGrandpa", &SoundTrigger::AlertsGrandpa)
        .field("NoiseOBJ_Orvella", &SoundTrigger::NoiseOBJ_Orvella)
        .field("NoiseOBJ_Grandpa", &SoundTrigger::NoiseOBJ_Grandpa)
        .field("DestroyOnSound", &SoundTrigger::DestroyOnSound)
        .field("WaterDes", &SoundTrigger::WaterDes)
        .field("SpawnBack", &SoundTrigger::SpawnBack);
}
ORV_COMPONENT(SoundTrigger);

}  // namespace orv
