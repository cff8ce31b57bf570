/*
 * Decides each frame who is furious, looking first at the two AlwaysAngry flags and only without
 * them at the teddy. While a cause lasts, the anger and eye colours are written anew and TimerGone
 * stays at 0; once it ends, the timer runs up to calmDown(), which ends the hunt. SupposedToFade
 * carries the outcome to fadeSound(), which runs first in update() and so acts on it one frame
 * later.
 */
#include "enemies/TeddyHunt.h"

#include <algorithm>

#include "enemies/AI_Orvella.h"
#include "engine/core/World.h"
#include "player/Collaborators.h"

namespace orv {

namespace {

constexpr vec4 furious{1, 0, 0, 1};
constexpr vec4 orvellaCalm{1, 1, 1, 1};
constexpr vec4 grandpaCalm{0.6509434f, 0.6509434f, 0.6509434f, 1};
constexpr float loudest = 0.7f;
constexpr float furyOutlastsTeddy = 5;  // seconds

void paint(const Ref<MeshRenderer>& eyes, vec4 colour) {
    if (MeshRenderer* r = eyes.get(); r && r->material) r->material->color = colour;
}

}  // namespace

void TeddyHunt::start() {
    if (!Grandpa) Grandpa = scene().findIncludingInactive("GranpaParent");
    // Looked up by type name, so without that type registered AI_Mom simply stays empty.
    if (!AI_Mom)
        if (const TypeInfo* type = TypeRegistry::instance().find("AI_MomSpider"))
            if (Component* mom = scene().findComponent(*type, true)) AI_Mom = &mom->object();
    if (AudioSource* sound = audioSource.get()) {
        sound->loop = true;
        sound->volume = 0;
    }
}

void TeddyHunt::update() {
    const float dt = time().deltaTime;
    fadeSound(dt);
    if (AlwaysAngry1) {
        AlreadyHunted = SupposedToFade = true;
        orvellaFurious();
        // With both flags up it goes on to Grandpa's part below the chain, as does AlwaysAngry2
        // alone.
        if (!AlwaysAngry2) {
            TimerGone = 0;
            return;
        }
    } else if (AlwaysAngry2) {
        AlreadyHunted = SupposedToFade = true;
    } else if (SceneObject* teddy = TeddyH.get(); teddy && teddy->activeInHierarchy()) {
        AlreadyHunted = SupposedToFade = true;
        orvellaFurious();
        grandpaFurious();
        momAngry(true);
        TimerGone = 0;
        return;
    } else {
        // Nothing is rewritten here, so the fury keeps its last state until the timer is full.
        if (AlreadyHunted) TimerGone += dt;
        if (TimerGone >= furyOutlastsTeddy) calmDown();
        return;
    }
    grandpaFurious();
    TimerGone = 0;
}

void TeddyHunt::fadeSound(float dt) {
    AudioSource* sound = audioSource.get();
    if (!sound) return;
    if (SupposedToFade) {
        // At 0.5 a second the rise to 0.7 takes 1.4 s; the last step may end slightly above.
        if (sound->volume < loudest) sound->volume += fadeSpeed * dt;
        if (NeedPlay && !sound->isPlaying()) sound->play();
    } else {
        // Held at exactly 0, which the test for stopping below relies on.
        sound->volume = std::max(0.0f, sound->volume - fadeSpeed * dt);
        if (NeedPlay && sound->isPlaying() && sound->volume == 0) sound->stop();
    }
}

void TeddyHunt::orvellaFurious() {
    paint(OrvellaEyeM, furious);
    if (AI_Orvella* ai = Orvella.get()) ai->IsAngry = true;
}

void TeddyHunt::grandpaFurious() {
    paint(GrandpaEyeM, furious);
    collab::write(Grandpa.get(), "AI_Grandpa", "IsAngry", true);
}

void TeddyHunt::momAngry(bool angry) {
    if (SceneObject* mom = AI_Mom.get(); mom && mom->activeInHierarchy())
        collab::write(mom, "AI_MomSpider", "IsAngry", angry);
}

// They give up where they stand and search there.
void TeddyHunt::calmDown() {
    TimerGone = 0;
    momAngry(false);
    if (AI_Orvella* ai = Orvella.get()) {
        ai->IsAngry = false;
        ai->StopChase();
    }
    collab::write(Grandpa.get(), "AI_Grandpa", "IsAngry", false);
    collab::call(Grandpa.get(), "AI_Grandpa", "StopChase");
    paint(OrvellaEyeM, orvellaCalm);
    paint(GrandpaEyeM, grandpaCalm);
    // With this down the timer no longer counts, so calming is done once and not every 5 s.
    AlreadyHunted = false;
    SupposedToFade = false;
}

// Only fades the sound: while a cause of fury lasts, the next update raises the flag again.
void TeddyHunt::StopAll() { SupposedToFade = false; }

void TeddyHunt::StopEnding() {
    AlreadyHunted = false;
    SupposedToFade = false;
    // At the limit already, so if the object is made active again with no cause of fury, its first
    // update calms everyone down.
    TimerGone = 5;
    object().setActive(false);
}

void TeddyHunt::reflect(Reflector<TeddyHunt>& r) {
    using T = TeddyHunt;
    r.field("audioSource", &T::audioSource).field("fadeSpeed", &T::fadeSpeed);
    r.field("SupposedToFade", &T::SupposedToFade).field("NeedPlay", &T::NeedPlay).field("TeddyH", &T::TeddyH);
    r.field("AlreadyHunted", &T::AlreadyHunted).field("TimerGone", &T::TimerGone);
    r.field("AlwaysAngry1", &T::AlwaysAngry1).field("AlwaysAngry2", &T::AlwaysAngry2);
    r.field("OrvellaEyeM", &T::OrvellaEyeM).field("GrandpaEyeM", &T::GrandpaEyeM);
    r.field("Orvella", &T::Orvella).field("Grandpa", &T::Grandpa).field("AI_Mom", &T::AI_Mom);
    r.op("StopAll", &T::StopAll).op("StopEnding", &T::StopEnding);
}
ORV_COMPONENT(TeddyHunt);

}  // namespace orv
