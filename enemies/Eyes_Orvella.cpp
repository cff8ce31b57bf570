#include "enemies/Eyes_Orvella.h"

#include <algorithm>

#include "escapes/Enter_SC.h"
#include "escapes/Escapes.h"

#include "enemies/AI_Orvella.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace orv {

void Eyes_Orvella::fixedUpdate() {
    AI_Orvella* ai = AI.get();
    SceneObject* player = Player.get();
    if (!ai || !player) return;
    applyDifficulty();
    vec3 eyes = object().position(), target = player->position();
    vec3 d = target - eyes;
    SquareMagnitude = glm::dot(d, d);

    const bool bumped = eyesInPlayer(eyes);
    if ((!bumped && !clearLineToPlayer(eyes, target)) || playerInSpiderCellar() || ai->IsBlind) {
        Seeing = false;
    } else if (bumped || (inView(target) && SquareMagnitude < ViewRange)) {
        ai->IsChasing = true;
        if (!IsChasing) firstSighting();
        IsChasing = true;
        Seeing = true;
    }
    // Otherwise Seeing stays as it was: once she has the player, a clear
    // line keeps them, in view or not.

    if (!ai->IsChasing || ai->IsAngry) return;
    if (Seeing) {
        TimerStopVision = 0;
        ai->UnSeenPlayer = false;
        return;
    }
    TimerStopVision += time().deltaTime;
    if (TimerStopVision >= MaxVisionConvinced) {
        TimerStopVision = 0;
        ai->StopChase();
        IsChasing = false;
    }
}

bool Eyes_Orvella::playerInSpiderCellar() {
    if (!SC && !lookedForSC_) SC = scene().findComponent<Enter_SC>(true);
    lookedForSC_ = true;  // a scene without the spider cellar is not searched every step
    return SC && SC->Entered_SC;
}

void Eyes_Orvella::firstSighting() {
    AI_Orvella& ai = *AI;
    shout();
    ai.ChaseAction();
    const AI_Orvella* ally = ai.Ally.get();
    bool allyChasing = ally && ally->object().activeInHierarchy() && ally->IsChasing;
    if (!allyChasing && world().settings().readInt("Chase") == 3 && SeeS) SeeS->play();
    if (!ai.IsDying)
        if (Escapes* escapes = E ? E.get() : scene().findComponent<Escapes>(true)) escapes->SeenOnce = true;
}

void Eyes_Orvella::applyDifficulty() {
    switch (world().settings().readInt("Diff")) {
    case 0: MaxVisionConvinced = 6, ViewRange = 500; break;
    case 1: MaxVisionConvinced = 8, ViewRange = 900; break;
    case 2: MaxVisionConvinced = 10, ViewRange = 1200; break;
    case 3: MaxVisionConvinced = 12, ViewRange = 1500; break;
    case 4: MaxVisionConvinced = 16, ViewRange = 1500; break;
    default: break;
    }
}

bool Eyes_Orvella::inView(vec3 point) const { return CameraView && CameraView->seesPoint(point); }

// The first solid collider on the line is the player's: nothing stands
// between. Her own colliders and the house's trigger volumes do not count.
bool Eyes_Orvella::clearLineToPlayer(vec3 from, vec3 to) const {
    LayerMask mask = defaultRaycastLayers() & ~layers::mask({"OrvellaParent"});
    auto hit = Physics::linecast(world(), from, to, mask, QueryTriggers::Ignore);
    return hit && hit->object->compareTag("Player");
}

// Walked right into a player who cannot step back (held by a bear trap at the
// head of the stairs, where the flight hid them till then), her eyes are in
// the player's body: no line from there meets it, yet she cannot miss them.
bool Eyes_Orvella::eyesInPlayer(vec3 eyes) const {
    const SceneObject* head = Player.get();
    const CharacterController* body = head ? head->getInParent<CharacterController>() : nullptr;
    if (!body || !body->isActiveAndEnabled()) return false;
    const vec3 middle = body->object().position() + body->center;
    const float half = std::max(0.0f, body->height * 0.5f - body->radius);
    const float along = std::clamp(eyes.y - middle.y, -half, half);
    return glm::distance(eyes, middle + vec3(0, along, 0)) < body->radius;
}

void Eyes_Orvella::reflect(Reflector<Eyes_Orvella>& r) {
    using E = Eyes_Orvella;
    r.field("CameraView", &E::CameraView).field("ViewRange", &E::ViewRange);
    r.field("MaxVisionConvinced", &E::MaxVisionConvinced).field("Player", &E::Player).field("AI", &E::AI);
    r.field("SeeS", &E::SeeS).field("IsChasing", &E::IsChasing).field("Seeing", &E::Seeing);
    r.field("TimerStopVision", &E::TimerStopVision).field("SquareMagnitude", &E::SquareMagnitude);
    r.field("PlayerSpotted", &E::PlayerSpotted).field("E", &E::E).field("SC", &E::SC);
}
ORV_COMPONENT(Eyes_Orvella);

}  // namespace orv
