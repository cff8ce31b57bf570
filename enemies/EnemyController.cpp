/*
 * Brings the two enemies into the house, knocks them out and brings them back, and switches
 * between the crawling mom's bodies. Both enemies share spawn, knockOut and recover, which work on
 * an Enemy bundle tied to the fields of one of them. A knock-out sets the killed flag and the time
 * away; update counts that time through recover, and spawn clears the flag and picks a point away
 * from the player's floor. Grandpa's nap runs beside this on its own timer, for as long as
 * GrandpaBed is shown.
 */
#include "enemies/EnemyController.h"

#include <vector>

#include "enemies/AI_Orvella.h"
#include "enemies/EnemyFootstep.h"
#include "enemies/Eyes_Orvella.h"
#include "enemies/Freeze_Orvella.h"
#include "enemies/HE_Spawn.h"
#include "enemies/R_Orvella.h"
#include "engine/anim/Animation.h"
#include "enemies/TeddyHunt.h"
#include "enemies/Sauna.h"
#include "enemies/SaunaDeath.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"
#include "escapes/Escapes.h"
#include "game/TextManager.h"

namespace orv {

namespace {

// How long a knocked-out enemy stays away, by "Diff", and how long its doll lies.
struct GoneFor {
    float recovery, doll;
    const char* message;  // after "Orvella " or "Grandpa "
};

// Gives row diff of the table for this kind of knock-out, or null when diff is outside 0 to 4. For
// diff 2 a short one means 30 seconds away with a doll lying for 15, a long one 60 and 15. In each
// row the doll's time is shorter than the recovery, so it is up before the enemy returns.
const GoneFor* goneFor(int diff, bool longTime) {
    static const GoneFor shortTimes[] = {
        {120, 60, "is now gone for 2 minutes"},   {60, 30, "is now gone for 1 minute"},
        {30, 15, "is now gone for 30 seconds "},  {15, 7.5f, "is now gone for 15 seconds "},
        {7.5f, 3.75f, "is now gone for 7.5 seconds "},
    };
    static const GoneFor longTimes[] = {
        {150, 60, "is now gone for 2 minutes and 30 seconds"}, {90, 30, "is now gone for 1 minute and 30 seconds"},
        {60, 15, "is now gone for 1 minute "},                  {30, 15, "is now gone for 30 seconds "},
        {15, 7.5f, "is now gone for 15 seconds "},
    };
    if (diff < 0 || diff > 4) return nullptr;
    return longTime ? &longTimes[diff] : &shortTimes[diff];
}

// The candidates among spawn points 1..4 for the player's floor: always another floor.
std::vector<int> spawnCandidates(const HE_Spawn& floor) {
    // The first floor flag that is set decides. With none set the list is empty and spawn leaves
    // the enemy where it stands.
    if (floor.Floor1) return {2, 4};
    if (floor.Floor2) return {1, 3, 4};
    if (floor.CellarFloor) return {1, 2, 4};
    if (floor.OldHouseFloor) return {1, 2, 3};
    return {};
}

}  // namespace

EnemyController* findEnemyController(Scene& scene) {
    SceneObject* o = scene.find("EnemyController");
    return o ? o->get<EnemyController>() : nullptr;
}

// The members that change are references, so writing through a const Enemy changes this
// controller's fields, and the address of object tells which enemy it is.
EnemyController::Enemy EnemyController::orvella() {
    return {Orvella, {&Pos1Orvella, &Pos2Orvella, &Pos3Orvella, &Pos4Orvella}, OrvellaKilled, TimerOrvellaRecover,
            MaxTimerRecoverOrvella, OrvellaGoneText, N1, EF1, "noiseobject", "Orvella"};
}

EnemyController::Enemy EnemyController::grandpa() {
    // His noise tag differs from hers in one letter, i for j, so clearing one enemy's noises
    // leaves the other's.
    return {Grandpa, {&Pos1Grandpa, &Pos2Grandpa, &Pos3Grandpa, &Pos4Grandpa}, GrandpaKilled, TimerGrandpaRecover,
            MaxTimerRecoverGrandpa, GrandpaGoneText, N2, EF2, "noiseobiect", "Grandpa"};
}

AI_Orvella* EnemyController::orvellaAI() const {
    SceneObject* o = Orvella.get();
    return o ? o->get<AI_Orvella>() : nullptr;
}

AI_Orvella* EnemyController::grandpaAI() const {
    SceneObject* o = Grandpa.get();
    return o ? o->get<AI_Orvella>() : nullptr;
}

TeddyHunt* EnemyController::teddyHunt() {
    if (!TH) TH = scene().findComponent<TeddyHunt>(true);
    return TH.get();
}

void EnemyController::start() {
    SettingsStore& s = world().settings();
    const int diff = s.readInt(keys::Diff);
    if (s.readInt(keys::Orvella) == 0 && diff != 3 && diff != 4) setShown(OrvellaStuff, false);
    if (s.readInt(keys::Grandpa) == 0) setShown(GrandpaStuff, false);
    // Hiding the enemies does not set killed, so recover does not count for them: the first spawn
    // has to be called for.
    setShown(Grandpa, false);
    setShown(Orvella, false);
    putMomAway();
    if (s.readInt(keys::Grandpa) == 1) setShown(CanePBed, true);
}

void EnemyController::update() {
    const float dt = time().deltaTime;
    recover(orvella(), dt);
    recover(grandpa(), dt);
    nap(dt);
    // The shotgun by Grandpa's bed is there exactly when he carries his.
    if (SceneObject* bedGun = ShotgunGrandpaBed.get())
        if (SceneObject* gun = ShotgunGrandpa.get()) bedGun->setActive(gun->activeSelf());
}

// A knocked-out enemy comes back when its time is up.
void EnemyController::recover(const Enemy& enemy, float dt) {
    if (!enemy.killed) {
        // Held at zero while the enemy is up, so the count starts with the knock-out.
        enemy.timerRecover = 0;
        return;
    }
    enemy.timerRecover += dt;
    if (enemy.timerRecover < enemy.maxRecover) return;
    // Cleared before spawn, which returns early when the object or its AI is missing; a flag left
    // set would start the whole wait again.
    enemy.killed = false;
    enemy.timerRecover = 0;
    spawn(enemy);
}

// Grandpa asleep on his sofa gets up after MaxBedSleep seconds, seeing again.
void EnemyController::nap(float dt) {
    // The bed object being shown is what says he is asleep. Hiding it, as GrandpaDeathSBed does,
    // resets the timer, so a Grandpa knocked out in his sleep comes back through recover and not
    // through here.
    SceneObject* bed = GrandpaBed.get();
    if (!bed || !bed->activeSelf()) {
        TimerInBed = 0;
        return;
    }
    TimerInBed += dt;
    if (TimerInBed < MaxBedSleep) return;
    bed->setActive(false);
    AI_Orvella* ai = grandpaAI();
    if (ai) ai->IsBlind = false;
    // He gets up where his hidden object was left. This path skips spawn's new point and its
    // clearing of state, so the blindness is undone by hand above.
    setShown(Grandpa, true);
    if (ai) ai->ChooseWaypoint();
}

void EnemyController::GrandpaySleep() {
    setShown(Grandpa, false);
    setShown(GrandpaBed, true);
}

void EnemyController::SpawnOrvella() { spawn(orvella()); }
void EnemyController::SpawnGrandpa() { spawn(grandpa()); }

// Puts the enemy back into a fresh state, places it and sets it going. The order counts: the agent
// is off while the object is shown and moved, and is on again at the new point before
// ChooseWaypoint is called.
void EnemyController::spawn(const Enemy& enemy) {
    SceneObject* object = enemy.object.get();
    AI_Orvella* ai = object ? object->get<AI_Orvella>() : nullptr;
    if (!object || !ai) return;
    ai->IsWalking = ai->IsIdle = ai->NeedsToBirthTrap = ai->IsSearching = ai->IsChasing = false;
    ai->UnSeenPlayer = ai->SaunaLocked = ai->IsInSauna = ai->IsFollowingSound = ai->IsDying = false;
    ai->TimerInDangerSauna = ai->TimerInSauna = 0;
    // A trap being laid when the day ended is not laid in the new one.
    ai->PlacingTrap = false;
    ai->TimerDropTrap = 0;
    ai->ResetCertainTimer();
    ai->PlayerClose = false;

    NavMeshAgent* agent = ai->Agent.get();
    if (agent) agent->setEnabled(false);
    object->setActive(true);
    // The sauna keeps its own record of who is inside, and it has to be cleared along with the
    // AI's flags.
    if (SaunaDeath* sauna = SDeath.get()) (&enemy.object == &Orvella ? sauna->OrvellaIn : sauna->GrandpaIn) = false;
    murderNoise(enemy.noiseTag);

    if (HE_Spawn* floor = SpawnCheck.get()) {
        const std::vector<int> candidates = spawnCandidates(*floor);
        if (!candidates.empty()) {
            // The points are numbered from 1. With the player on Floor2 the list is 1, 3, 4; index
            // 1 picks point 3, which is held in points[2].
            const int pick = candidates[world().random.range(0, int(candidates.size()))];
            if (SceneObject* point = enemy.points[pick - 1]->get()) object->setPosition(point->position());
        }
    }

    enemy.timerRecover = 0;
    enemy.killed = false;
    ai->IsBlind = false;
    ai->PepperedEnemy = false;
    if (EnemyFootstep* steps = enemy.steps.get()) steps->InWater = false;
    Eyes_Orvella* eyes = ai->EnemyVision.get();
    if (eyes) {  // it comes in not seeing the player, with no chase to give up
        eyes->IsChasing = false;
        eyes->Seeing = false;
        eyes->TimerStopVision = 0;
    }

    if (agent) agent->setEnabled(true);
    if (eyes) eyes->setEnabled(true);
    ai->CaughtPlayer = false;
    ai->ChooseWaypoint();
}

// These entries differ only in the enemy, the doll, the place it is laid and the short or long
// time away; GrandpaDeathSBed also hides the bed.
void EnemyController::OrvellaDeath() { knockOut(orvella(), RagdollOrvella, RagdollPSOrvella.get(), Timing::Short); }
void EnemyController::OrvellaFrozeDeath() {
    knockOut(orvella(), OrvellaFreezeDoll, RagdollPSOrvella.get(), Timing::Short);
}
void EnemyController::OrvellaDeathS() { knockOut(orvella(), RagdollOrvella, RagdollPSOrvella.get(), Timing::Long); }
void EnemyController::GrandpaDeath() { knockOut(grandpa(), RagdollGrandpa, RagdollPSGrandpa.get(), Timing::Short); }
void EnemyController::GrandpaFrozeDeath() {
    knockOut(grandpa(), GrandpaFreezeDoll, RagdollPSGrandpa.get(), Timing::Short);
}
void EnemyController::GrandpaDeathS() { knockOut(grandpa(), RagdollGrandpa, RagdollPSGrandpa.get(), Timing::Long); }
void EnemyController::GrandpaDeathSBed() {
    // His own object is hidden already while he sleeps, yet killed is set all the same, so recover
    // later brings him in on his feet. Hiding the bed afterwards ends the nap.
    knockOut(grandpa(), RagdollGrandpa, RagdollPSGrandpaBed.get(), Timing::Long);
    setShown(GrandpaBed, false);
}

// Swaps the enemy for its doll and starts the time away, since killed is what makes recover count.
// The doll and the fall noise go to the place given by at, or to the world origin when it is null.
void EnemyController::knockOut(const Enemy& enemy, const Template& doll, const SceneObject* at, Timing timing) {
    NavOBSDisable();
    const int diff = world().settings().readInt(keys::Diff);
    const vec3 pos = at ? at->position() : vec3(0);
    const quat rot = at ? at->rotation() : quat(1, 0, 0, 0);
    if (!enemy.fallNoise.empty()) scene().instantiate(enemy.fallNoise, pos, rot);
    enemy.killed = true;
    SceneObject* copy = doll.empty() ? nullptr : scene().instantiate(doll, pos, rot);
    if (TeddyHunt* hunt = teddyHunt()) (&enemy.object == &Orvella ? hunt->AlwaysAngry1 : hunt->AlwaysAngry2) = false;
    SceneObject* object = enemy.object.get();
    if (AI_Orvella* ai = object ? object->get<AI_Orvella>() : nullptr) ai->DeadDisable();
    setShown(enemy.object, false);

    // With any other Diff the former recovery time, the doll's own time and the old text stay.
    // Diff 0 and Short give Orvella 120 seconds away, a doll time of 60 and the text "Orvella is
    // now gone for 2 minutes".
    if (const GoneFor* gone = goneFor(diff, timing == Timing::Long)) {
        enemy.maxRecover = gone->recovery;
        if (copy) {
            if (auto* ragdoll = copy->get<R_Orvella>()) ragdoll->TimerGone = gone->doll;
            if (auto* frozen = copy->getInChildren<Freeze_Orvella>(true)) frozen->TimerGone = gone->doll;
        }
        if (Text* text = enemy.goneText.get()) text->text = std::string(enemy.name) + " " + gone->message;
    }
    if (Text* text = enemy.goneText.get()) {
        if (auto* timer = text->get<TextManager>()) timer->Add();
        text->object().setActive(true);
    }
    if (Escapes* escapes = ES ? ES.get() : scene().findComponent<Escapes>(true)) escapes->UsedWPOnce = true;
}

// Takes both enemies out of play without a knock-out. Killed and the timers are untouched, so one
// that was knocked out before still comes back through recover. The agents stay off until spawn
// turns them on.
void EnemyController::EnemyRearrange() {
    if (SceneObject* orvella = Orvella.get())
        if (auto* agent = orvella->get<NavMeshAgent>()) agent->baseOffset = -0.15f;
    const SceneObject* first = Pos1Orvella.get();
    for (SceneObject* enemy : {Orvella.get(), Grandpa.get()}) {
        if (!enemy) continue;
        if (auto* agent = enemy->get<NavMeshAgent>()) agent->setEnabled(false);
        if (first) enemy->setPosition(first->position());  // both wait at her first spawn point
        enemy->setActive(false);
    }
}

// Stops the sauna door from cutting a hole in the nav mesh. Each link from SDeath to the obstacle
// may be missing, and then nothing happens.
void EnemyController::NavOBSDisable() {
    const Sauna* sauna = SDeath ? SDeath->Sauna.get() : nullptr;
    if (NavMeshObstacle* obstacle = sauna && sauna->Door ? sauna->Door->get<NavMeshObstacle>() : nullptr)
        obstacle->carving = false;
}

void EnemyController::MurderNoise1() { murderNoise("noiseobject"); }
void EnemyController::MurderNoise2() { murderNoise("noiseobiect"); }

void EnemyController::murderNoise(const char* tag) {
    // The controller's own object is spared should it carry the tag, since destroying it would end
    // all spawning.
    for (SceneObject* o : scene().findAllWithTag(tag))
        if (o != &object()) scene().destroy(o);
}

// The cellar's spider waits out of sight until the player first comes down;
// the crawling mom waits for her body to be found.
void EnemyController::putMomAway() {
    setShown(MomCrawl, false);
    setShown(MomSpider, false);
    if (MomSpider && MomSpiderPosSend) MomSpider->setPosition(MomSpiderPosSend->position());
    // The position is copied as a local one, so the body lands on the marker only if both have the
    // same parent or parents placed alike.
    if (MomBody && PositionSpawnMom) MomBody->setLocalPosition(PositionSpawnMom->localPosition());
}

namespace {
Animation* crawlAnimation(const Ref<SceneObject>& crawl) { return crawl ? crawl->get<Animation>() : nullptr; }
}  // namespace

// Swaps the body for the crawling mom and plays her clip at twenty times its normal speed. She is
// shown first, so the clip starts on an active object.
void EnemyController::CrawlFaster() {
    setShown(MomBody, false);
    setShown(ActivateTriggers, false);
    setShown(MomCrawl, true);
    if (Animation* anim = crawlAnimation(MomCrawl)) {
        if (AnimationState* s = anim->state("MomCrawl")) s->speed = 20;
        anim->play("MomCrawl");
    }
}

void EnemyController::StartCrawlingMom() {
    setShown(MomBody, false);
    setShown(MomCrawl, true);
    setShown(ActivateTriggers, false);
}

// The crawling object stays shown, so the death clip can be seen; MomKilled is set even when there
// is no Animation to play it.
void EnemyController::MomShoot() {
    if (Animation* anim = crawlAnimation(MomCrawl)) anim->play("MomDie");
    MomKilled = true;
}

void EnemyController::MomFroze() {
    MomKilled = true;
    // With the Animation off she stays in the pose she was hit in, for the 3 seconds until
    // MomFrozeTimer shows the doll.
    if (Animation* anim = crawlAnimation(MomCrawl)) anim->setEnabled(false);
    startSequence(MomFrozeTimer());
}

Sequence EnemyController::MomFrozeTimer() {
    co_await wait(3);
    for (const Ref<SceneObject>* o : {&SpiderKey, &DollFreezeMom}) {
        setShown(*o, true);
        // Key and doll are detached, keeping their place in the world, before MomFullBody is
        // hidden, so they cannot vanish with it even if they hang below it.
        if (SceneObject* it = o->get()) it->setParent(nullptr, true);
    }
    setShown(MomFullBody, false);
}

// Clearing isKinematic on every part of the body, inactive ones included, hands it over to
// physics. The triggers shown here are hidden again by CrawlFaster and StartCrawlingMom.
void EnemyController::MomFreed() {
    PutDownMom = true;
    setShown(MomPutDownSound, true);
    setShown(ActivateTriggers, true);
    if (SceneObject* body = MomBody.get())
        for (Rigidbody* rb : body->getAllInChildren<Rigidbody>(true)) rb->isKinematic = false;
}

// Fields and calls are reached from outside by these strings, so a renamed member must keep its
// string or have every user of it changed.
void EnemyController::reflect(Reflector<EnemyController>& r) {
    r.field("ES", &EnemyController::ES);
    r.field("Orvella", &EnemyController::Orvella)
        .field("Grandpa", &EnemyController::Grandpa)
        .field("OrvellaStuff", &EnemyController::OrvellaStuff)
        .field("GrandpaStuff", &EnemyController::GrandpaStuff)
        .field("Pos1Orvella", &EnemyController::Pos1Orvella)
        .field("Pos2Orvella", &EnemyController::Pos2Orvella)
        .field("Pos3Orvella", &EnemyController::Pos3Orvella)
        .field("Pos4Orvella", &EnemyController::Pos4Orvella)
        .field("Pos1Grandpa", &EnemyController::Pos1Grandpa)
        .field("Pos2Grandpa", &EnemyController::Pos2Grandpa)
        .field("Pos3Grandpa", &EnemyController::Pos3Grandpa)
        .field("Pos4Grandpa", &EnemyController::Pos4Grandpa)
        .field("SpawnCheck", &EnemyController::SpawnCheck)
        .field("OrvellaKilled", &EnemyController::OrvellaKilled)
        .field("GrandpaKilled", &EnemyController::GrandpaKilled)
        .field("TimerOrvellaRecover", &EnemyController::TimerOrvellaRecover)
        .field("TimerGrandpaRecover", &EnemyController::TimerGrandpaRecover)
        .field("MaxTimerRecoverOrvella", &EnemyController::MaxTimerRecoverOrvella)
        .field("MaxTimerRecoverGrandpa", &EnemyController::MaxTimerRecoverGrandpa)
        .field("OrvellaGoneText", &EnemyController::OrvellaGoneText)
        .field("GrandpaGoneText", &EnemyController::GrandpaGoneText)
        .field("RagdollPSOrvella", &EnemyController::RagdollPSOrvella)
        .field("RagdollPSGrandpa", &EnemyController::RagdollPSGrandpa)
        .field("RagdollPSGrandpaBed", &EnemyController::RagdollPSGrandpaBed)
        .field("RagdollOrvella", &EnemyController::RagdollOrvella)
        .field("RagdollGrandpa", &EnemyController::RagdollGrandpa)
        .field("OrvellaFreezeDoll", &EnemyController::OrvellaFreezeDoll)
        .field("GrandpaFreezeDoll", &EnemyController::GrandpaFreezeDoll)
        .field("N1", &EnemyController::N1)
        .field("N2", &EnemyController::N2)
        .field("GrandpaBed", &EnemyController::GrandpaBed)
        .field("ShotgunGrandpa", &EnemyController::ShotgunGrandpa)
        .field("ShotgunGrandpaBed", &EnemyController::ShotgunGrandpaBed)
        .field("CanePBed", &EnemyController::CanePBed)
        .field("TimerInBed", &EnemyController::TimerInBed)
        .field("MaxBedSleep", &EnemyController::MaxBedSleep)
        .field("EF1", &EnemyController::EF1)
        .field("EF2", &EnemyController::EF2)
        .field("TH", &EnemyController::TH);
    r.field("MomCrawl", &EnemyController::MomCrawl).field("MomBody", &EnemyController::MomBody)
        .field("MomSpider", &EnemyController::MomSpider).field("MomFullBody", &EnemyController::MomFullBody)
        .field("DollFreezeMom", &EnemyController::DollFreezeMom).field("SpiderKey", &EnemyController::SpiderKey)
        .field("MomPutDownSound", &EnemyController::MomPutDownSound)
        .field("ActivateTriggers", &EnemyController::ActivateTriggers)
        .field("PositionSpawnMom", &EnemyController::PositionSpawnMom)
        .field("MomSpiderPosSend", &EnemyController::MomSpiderPosSend)
        .field("PutDownMom", &EnemyController::PutDownMom).field("MomKilled", &EnemyController::MomKilled);
    r.op("CrawlFaster", &EnemyController::CrawlFaster).op("StartCrawlingMom", &EnemyController::StartCrawlingMom)
        .op("MomShoot", &EnemyController::MomShoot).op("MomFroze", &EnemyController::MomFroze)
        .op("MomFreed", &EnemyController::MomFreed);
    r.field("SDeath", &EnemyController::SDeath);
    r.op("SpawnOrvella", &EnemyController::SpawnOrvella)
        .op("OrvellaDeath", &EnemyController::OrvellaDeath)
        .op("OrvellaFrozeDeath", &EnemyController::OrvellaFrozeDeath)
        .op("OrvellaDeathS", &EnemyController::OrvellaDeathS)
        .op("SpawnGrandpa", &EnemyController::SpawnGrandpa)
        .op("GrandpaDeath", &EnemyController::GrandpaDeath)
        .op("GrandpaFrozeDeath", &EnemyController::GrandpaFrozeDeath)
        .op("GrandpaDeathS", &EnemyController::GrandpaDeathS)
        .op("GrandpaDeathSBed", &EnemyController::GrandpaDeathSBed)
        .op("GrandpaySleep", &EnemyController::GrandpaySleep)
        .op("EnemyRearrange", &EnemyController::EnemyRearrange)
        .op("MurderNoise1", &EnemyController::MurderNoise1)
        .op("MurderNoise2", &EnemyController::MurderNoise2);
    r.op("NavOBSDisable", &EnemyController::NavOBSDisable);
}
ORV_COMPONENT(EnemyController);

}  // namespace orv
