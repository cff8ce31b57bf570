/*
 * The spider is driven by flags that update tests in a fixed order: dead, walking to the player,
 * stinging, walking to the meat, and then going home or resting unless it is eating. GetMad,
 * MeatIsThere and Dies set flags from outside, and the timed sequences change them after their
 * waits. An attack therefore overrides the meat, which is taken up again afterwards if MeatGoes is
 * still set. Dies ends the loop for good and sets the house enemies on the player.
 */
#include "creatures/AtticSpider.h"

#include "enemies/AI_Orvella.h"
#include "enemies/EnemyController.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/PlayerStatus.h"
#include "game/Show.h"
#include "player/Collaborators.h"
#include "player/MobileFPS.h"
#include "player/ScreenEffects.h"

namespace orv {

namespace {

constexpr vec3 restAngles{0, 4.514f, 0};
constexpr vec3 toMeatAngles{0, -7.74f, 0};
constexpr vec3 homeAngles{0, -181.35f, 0};
constexpr double stingDelay = 0.4;
constexpr double deathSeconds = 9;

void playOnce(const Ref<AudioSource>& source, const std::shared_ptr<AudioClip>& clip) {
    if (AudioSource* s = source.get(); s && clip) s->playOneShot(clip);
}

}  // namespace

void AtticSpider::start() {
    StartPos = object().position();
    if (!EC) EC = findEnemyController(scene());
    if (!TH) TH = collab::holderOf(scene(), "TeddyHunt");
}

void AtticSpider::update() {
    if (Died) return;
    if (IsTargetingPlayer) {
        SceneObject* player = PlayerP.get();
        if (!player) return;
        moveToward(player->position());
        footsteps(true);
        state("Walk");
        vec3 p = player->position();
        object().lookAt(vec3(p.x, object().position().y, p.z));
        // moveToward keeps the spider's height but this distance includes it, so the player's
        // position must also lie within DistanceDet vertically.
        if (glm::distance(object().position(), p) <= DistanceDet) {
            IsTargetingPlayer = false;
            IsKilling = true;
            startSequence(StingPlayer());
        }
    } else if (IsKilling) {
        footsteps(false);
    } else if (MeatGoes && !isEating) {
        moveToward(MeatPos);
        // The heading is a constant, not computed from MeatPos; whoever moves the meat has to
        // change both.
        object().setLocalEulerAngles(toMeatAngles);
        footsteps(true);
        state("Walk");
        if (CloseToMeat) startSequence(Eating());
    } else if (!isEating) {
        vec3 d = object().position() - StartPos;
        // A squared length: 1e-10 means within 0.00001 units of the start.
        if (glm::dot(d, d) < 1e-10f) {
            object().setLocalEulerAngles(restAngles);
            footsteps(false);
            state("idle");
        } else {
            footsteps(true);
            state("Walk");
            object().setLocalEulerAngles(homeAngles);
            moveToward(StartPos);
        }
    } else {
        footsteps(false);
        state("idle");
    }
}

// KillingProcess stays set from here to the end of StingPlayer, so repeated calls during one
// attack do nothing. The walk itself is left to update, which reacts to IsTargetingPlayer.
void AtticSpider::GetMad() {
    if (KillingProcess || Died) return;
    KillingProcess = true;
    if (ScreenEffects_) ScreenEffects_->NormalSee = true;
    IsTargetingPlayer = true;
    setInWeb(true);
    if (orvellaCounts())
        if (AI_Orvella* ai = EC->Orvella->get<AI_Orvella>()) ai->StopAI();
    if (grandpaCounts()) collab::call(grandpa(), "AI_Grandpa", "StopAI");
    playOnce(HissNoise, Aggro);
}

// IsKilling is still set during the 0.4 second wait and keeps update from walking off; the player
// is stopped before it and dies after it. Clearing KillingProcess near the end lets GetMad start a
// new attack.
Sequence AtticSpider::StingPlayer() {
    PlayerStatus* status = PlayerStatus_.get();
    if (status) status->LookAtSpider = true;
    state("attack");
    if (status) status->PlayerGettingStopped();
    co_await wait(stingDelay);
    playOnce(HissNoise, Sting);
    IsKilling = false;
    if (status) {
        status->NormalDeath();
        status->DamageSpider();
    }
    KillingProcess = false;
    if (status) status->LookAtSpider = false;
}

void AtticSpider::MeatIsThere() {
    MeatGoes = true;
    setShown(MeatPlate, true);
}

// While isEating is set, update walks neither to the meat nor home. After a death during the wait
// the meat stays on the plate.
Sequence AtticSpider::Eating() {
    MeatGoes = false;
    isEating = true;
    co_await wait(EatingTime);
    if (Died) co_return;
    setShown(MeatPlate, false);
    isEating = false;
}

void AtticSpider::Dies() {
    if (Died) return;
    Died = true;
    setInWeb(false);
    setShown(Blood, true);
    startSequence(DieProcess());
    // The house takes revenge: the enemies hunt the player from now on.
    if (orvellaCounts()) {
        collab::write(TH.get(), "TeddyHunt", "AlwaysAngry1", true);
        if (AI_Orvella* ai = EC->Orvella->get<AI_Orvella>()) {
            ai->ResetAIDecision();
            ai->ChaseAction();
        }
    }
    if (grandpaCounts()) {
        collab::write(TH.get(), "TeddyHunt", "AlwaysAngry2", true);
        collab::call(grandpa(), "AI_Grandpa", "ResetAIDecision");
        collab::call(grandpa(), "AI_Grandpa", "ChaseAction");
    }
}

// The branches of update are no longer reached once Died is set, so the footsteps have to be
// silenced here. The object stays active for the 9 seconds of the wait and is then switched off.
Sequence AtticSpider::DieProcess() {
    if (ScreenEffects_) ScreenEffects_->NormalSee = false;
    footsteps(false);
    state("die");
    playOnce(HissNoise, Die);
    co_await wait(deathSeconds);
    object().setActive(false);
}

void AtticSpider::onTriggerStay(Collider& other) {
    if (other.object().name() == "MeatPlate") CloseToMeat = true;
}

void AtticSpider::moveToward(vec3 point) {
    vec3 here = object().position();
    object().setPosition(math::moveTowards(here, vec3(point.x, here.y, point.z), WalkSpeed * time().deltaTime));
}

void AtticSpider::footsteps(bool on) {
    if (Footsteps && Footsteps->activeSelf() != on) Footsteps->setActive(on);
}

// Skips a state already entered; update asks for it each time, and fading anew would keep
// restarting the clip.
void AtticSpider::state(const char* name) {
    if (Animator_ && !Animator_->isInState(name)) Animator_->crossFade(name);
}

void AtticSpider::setInWeb(bool on) {
    if (MobileFPS* fps = PlayerP ? PlayerP->get<MobileFPS>() : nullptr) fps->InWeb = on;
}

// A true result also guarantees that EC and its Orvella are set, which GetMad and Dies rely on
// when they use them without a further test.
bool AtticSpider::orvellaCounts() const {
    SceneObject* orvella = EC ? EC->Orvella.get() : nullptr;
    if (world().settings().readInt("Orvella") != 1 || !orvella || !orvella->activeInHierarchy()) return false;
    const AI_Orvella* ai = orvella->get<AI_Orvella>();
    return ai && !ai->IsDying;
}

SceneObject* AtticSpider::grandpa() const { return EC ? EC->Grandpa.get() : nullptr; }

// With the setting at 1 he counts even while inactive, with 2 only while active in the scene;
// other values rule him out. Anything but true read from IsDying counts as alive.
bool AtticSpider::grandpaCounts() const {
    SceneObject* g = grandpa();
    int key = world().settings().readInt("Grandpa");
    if (!g || !(key == 1 || (key == 2 && g->activeInHierarchy()))) return false;
    return collab::read(g, "AI_Grandpa", "IsDying") != Json(true);
}

void AtticSpider::reflect(Reflector<AtticSpider>& r) {
    using A = AtticSpider;
    r.field("WalkSpeed", &A::WalkSpeed).field("MeatPos", &A::MeatPos).field("PlayerP", &A::PlayerP);
    r.field("PlayerStatus", &A::PlayerStatus_).field("Animator", &A::Animator_).field("Footsteps", &A::Footsteps);
    r.field("StartPos", &A::StartPos).field("DistanceDet", &A::DistanceDet).field("MeatGoes", &A::MeatGoes);
    r.field("CloseToMeat", &A::CloseToMeat).field("MeatPlate", &A::MeatPlate).field("EatingTime", &A::EatingTime);
    r.field("ScreenEffects", &A::ScreenEffects_).field("HissNoise", &A::HissNoise);
    r.field("Aggro", &A::Aggro).field("Die", &A::Die).field("Sting", &A::Sting);
    r.field("IsTargetingPlayer", &A::IsTargetingPlayer).field("IsKilling", &A::IsKilling);
    r.field("isEating", &A::isEating).field("KillingProcess", &A::KillingProcess).field("Died", &A::Died);
    r.field("EC", &A::EC).field("TH", &A::TH).field("Blood", &A::Blood);
    r.op("GetMad", &A::GetMad).op("MeatIsThere", &A::MeatIsThere).op("Dies", &A::Dies);
}
ORV_COMPONENT(AtticSpider);

}  // namespace orv
