/*
 * Waits for an object tagged teddy to enter the volume, then moves the active enemies off, fades
 * the teddy out and runs a timed sequence that shows and hides Velmira. The sequence only flips
 * her fade flag; update does the fading, stepping the alphas of the three Start colours and
 * copying them to the materials. The enemies' scripts are reached through collab by type and field
 * name, so those strings must match the names they reflect.
 */
#include "enemies/CribTrigger.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"
#include "player/Collaborators.h"

namespace orv {

namespace {

constexpr float hairMostOpaque = 0.3882353f;
constexpr float teddyFadeSpeed = 0.5f;

// The first component of the named type in `object` or below it.
Component* findBelow(SceneObject& object, std::string_view type) {
    if (Component* c = collab::find(&object, type)) return c;
    for (SceneObject* child : object.children())
        if (Component* c = findBelow(*child, type)) return c;
    return nullptr;
}

}  // namespace

// The teddy is lit by nothing: it shows in the darkest nursery.
void CribTrigger::start() {
    world().settings().writeInt(keys::Teddied, 0);
    StartTeddy = vec4(0.5943396f, 0.5943396f, 0.5943396f, 1);
    if (Material* teddy = TeddyM.get()) {
        teddy->shader = "Unlit";
        teddy->color = StartTeddy;
    }
    if (!Orvella) Orvella = scene().findIncludingInactive("OrvellaParent");
    if (!Grandpa) Grandpa = scene().findIncludingInactive("GranpaParent");
}

void CribTrigger::update() {
    const float dt = time().deltaTime;
    // The colours are written before they are stepped, so a change shows one frame later.
    if (TeddyM) TeddyM->color = StartTeddy;
    if (VelmiraBodyM) VelmiraBodyM->color = StartVelmiraBody;
    if (VelmiraHairM) VelmiraHairM->color = StartVelmiraHair;
    if (VelmiraFades) {
        StartVelmiraBody.w += SpeedFadeVelmira * dt;
        // At the default 0.2 a second the hair reaches its limit after about 1.94 seconds; the
        // body, at 0.5, is opaque after 2.
        if (StartVelmiraHair.w < hairMostOpaque) StartVelmiraHair.w += SpeedFadeVelmiraH * dt;
    } else {
        StartVelmiraBody.w -= SpeedFadeVelmira * dt;
        StartVelmiraHair.w -= SpeedFadeVelmiraH * dt;
    }
    if (TeddyFade) StartTeddy.w -= teddyFadeSpeed * dt;
    // The fade-out branch runs from the start; without the clamp it would push her alphas far
    // below zero and delay the later fade-in.
    for (vec4* colour : {&StartTeddy, &StartVelmiraBody, &StartVelmiraHair}) colour->w = std::clamp(colour->w, 0.0f, 1.0f);
}

void CribTrigger::onTriggerEnter(Collider& other) {
    SceneObject& teddy = other.object();
    if (!teddy.compareTag("teddy")) return;
    teddy.setTag("Untagged");  // no item any more, and the crib takes it once
    sendAway(Orvella.get(), Pos1.get(), "AI_Orvella", "Eyes_Orvella");
    sendAway(Grandpa.get(), Pos2.get(), "AI_Grandpa", "Eyes_Grandpa");
    if (TeddyM) TeddyM->shader = "Transparent";
    TeddyFade = true;
    TeddyObj = &teddy;
    startSequence(VelmiraTimer());
}

// At once, across the house; a chase ends at the eyes' next step.
void CribTrigger::sendAway(SceneObject* enemy, const SceneObject* to, const char* aiType, const char* eyesType) {
    if (!enemy || !enemy->activeInHierarchy()) return;
    if (NavMeshAgent* agent = enemy->get<NavMeshAgent>(); agent && to) {
        // The agent is off during the jump, so it takes up the new place and does not pull the
        // enemy back.
        agent->setEnabled(false);
        enemy->setPosition(to->position());
        agent->setEnabled(true);
    }
    if (collab::read(enemy, aiType, "IsChasing") != Json(true)) return;
    if (Component* eyes = findBelow(*enemy, eyesType)) collab::write(&eyes->object(), eyesType, "TimerStopVision", 100);
}

Sequence CribTrigger::VelmiraTimer() {
    // At 0.5 a second the teddy's alpha falls from 1 to 0 in these 2 seconds, so it is destroyed
    // once it can no longer be seen.
    co_await wait(2);
    setShown(GlowEffect, true);
    if (SceneObject* teddy = TeddyObj.get()) scene().destroy(teddy);
    setShown(Velmira, true);
    VelmiraFades = true;
    co_await wait(10);
    if (ParticleSystem* smoke = Smoke.get()) smoke->stop();
    VelmiraFades = false;
    // Her fade-out takes about 2 seconds at the default speeds, so it is over before she is
    // hidden. The gift is recorded 16 seconds after the teddy went in.
    co_await wait(4);
    setShown(Velmira, false);
    world().settings().writeInt(keys::Teddied, 1);
}

void CribTrigger::reflect(Reflector<CribTrigger>& r) {
    using C = CribTrigger;
    r.field("TeddyM", &C::TeddyM).field("StartTeddy", &C::StartTeddy);
    r.field("VelmiraBodyM", &C::VelmiraBodyM).field("VelmiraHairM", &C::VelmiraHairM);
    r.field("StartVelmiraBody", &C::StartVelmiraBody).field("StartVelmiraHair", &C::StartVelmiraHair);
    r.field("Velmira", &C::Velmira).field("GlowEffect", &C::GlowEffect).field("Smoke", &C::Smoke);
    r.field("TeddyFade", &C::TeddyFade).field("VelmiraFades", &C::VelmiraFades);
    r.field("SpeedFadeVelmira", &C::SpeedFadeVelmira).field("SpeedFadeVelmiraH", &C::SpeedFadeVelmiraH);
    r.field("TeddyObj", &C::TeddyObj).field("Orvella", &C::Orvella).field("Grandpa", &C::Grandpa);
    r.field("Pos1", &C::Pos1).field("Pos2", &C::Pos2);
}
ORV_COMPONENT(CribTrigger);

}  // namespace orv
