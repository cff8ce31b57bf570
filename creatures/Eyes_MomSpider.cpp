/*
 * On each physics step the eyes test whether the player can be seen and steer AI_MomSpider by the
 * result. A sighting starts the chase, and a long enough time without one ends it through giveUp.
 * The component's own IsChasing notes that it has already announced the chase, while the timer
 * follows the IsChasing of the AI.
 */
#include "creatures/Eyes_MomSpider.h"

#include "creatures/AI_MomSpider.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/PlayerStatus.h"
#include "game/Show.h"

namespace orv {

void Eyes_MomSpider::fixedUpdate() {
    AI_MomSpider* ai = AI.get();
    SceneObject* player = Player.get();
    if (!ai || !player) return;
    // Read anew each step, so a changed setting takes effect during play.
    applyDifficulty();
    vec3 eyes = object().position(), target = player->position();
    vec3 d = target - eyes;
    SquareMagnitude = glm::dot(d, d);

    auto hit = Physics::linecast(world(), eyes, target, sightLayers(), QueryTriggers::Ignore);
    if (!hit || !hit->object->compareTag("Player")) {
        Seeing = false;
    } else if (PlayerStatus_ && PlayerStatus_->HidingFromMom) {
        Seeing = false;
    } else if (inView(target) && SquareMagnitude < ViewRange) {
        ai->IsChasing = true;
        if (!IsChasing) {
            ai->ChaseAction();
            setShown(ScreamSee, true);
        }
        IsChasing = true;
        Seeing = true;
    }
    // Otherwise Seeing stays: in clear line but out of view or range, she
    // keeps what she had.

    if (!ai->IsChasing || ai->IsAngry) return;
    if (Seeing) {
        TimerStopVision = 0;
        return;
    }
    TimerStopVision += time().deltaTime;
    if (TimerStopVision >= MaxVisionConvinced) giveUp(*ai);
}

void Eyes_MomSpider::giveUp(AI_MomSpider& ai) {
    TimerStopVision = 0;
    ai.StopChase();
    IsChasing = false;
    setShown(ScreamSee, false);
}

// ViewRange is compared with a squared distance: 900 on setting 1 means 30 units, with 6 seconds
// before she gives up. Settings 3 and 4 differ only in that time, and other values keep the
// current fields.
void Eyes_MomSpider::applyDifficulty() {
    switch (world().settings().readInt("Diff")) {
    case 0: MaxVisionConvinced = 4, ViewRange = 500; break;
    case 1: MaxVisionConvinced = 6, ViewRange = 900; break;
    case 2: MaxVisionConvinced = 7, ViewRange = 1200; break;
    case 3: MaxVisionConvinced = 8, ViewRange = 1500; break;
    case 4: MaxVisionConvinced = 10, ViewRange = 1500; break;
    default: break;
    }
}

bool Eyes_MomSpider::inView(vec3 point) const { return CameraView && CameraView->seesPoint(point); }

LayerMask Eyes_MomSpider::sightLayers() const {
    // LayerIgnore names the layers the sight line does test; only an empty list falls back to the
    // default ones without Creature.
    if (LayerIgnore.empty()) return defaultRaycastLayers() & ~layers::mask({"Creature"});
    LayerMask mask = 0;
    for (const std::string& name : LayerIgnore)
        if (auto index = layers::index(name)) mask |= layers::bit(*index);
    return mask;
}

void Eyes_MomSpider::reflect(Reflector<Eyes_MomSpider>& r) {
    using E = Eyes_MomSpider;
    r.field("CameraView", &E::CameraView).field("ViewRange", &E::ViewRange).field("Player", &E::Player);
    r.field("IsChasing", &E::IsChasing).field("Seeing", &E::Seeing).field("TimerStopVision", &E::TimerStopVision);
    r.field("MaxVisionConvinced", &E::MaxVisionConvinced).field("SquareMagnitude", &E::SquareMagnitude);
    r.field("ScreamSee", &E::ScreamSee).field("PlayerStatus", &E::PlayerStatus_).field("AI", &E::AI);
    r.field("LayerIgnore", &E::LayerIgnore);
}
ORV_COMPONENT(Eyes_MomSpider);

}  // namespace orv
