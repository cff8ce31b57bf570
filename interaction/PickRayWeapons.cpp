// The player's weapons, fired with their own buttons (or the fire key, which
// fires the weapon whose button shows): the single and double barrel
// shotguns shoot an instant ray, the crossbow a dart, the spray a cloud.
// None fires while the game is paused or the player falls, lands or climbs
// through the window, nor without its load. Every shot shows its flash and
// makes noise for both house enemies, hit or miss; what it hits answers by
// its name or tag.
#include <algorithm>
#include <array>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "enemies/AI_Orvella.h"
#include "enemies/EnemyController.h"
#include "game/Paused.h"
#include "game/PlayerStatus.h"
#include "interaction/OutlineCheck.h"
#include "interaction/PickRay.h"
#include "interaction/WeaponReach.h"
#include "player/Collaborators.h"
#include "player/FallingHolder.h"

namespace orv {

namespace {

bool shown(const Ref<SceneObject>& o) { return o && o->activeSelf(); }

Animation* gunOf(const Ref<SceneObject>& slot) { return slot ? slot->getInChildren<Animation>(true) : nullptr; }

bool idle(const Animation* gun) { return !gun || !gun->isPlaying(); }

bool ecFlag(const EnemyController* ec, std::string_view field) {
    Json v = collab::read(ec ? &ec->object() : nullptr, "EnemyController", field);
    return v.is_boolean() && v.get<bool>();
}

// What a shot answers to by name or tag (the rows of shotHits). A trigger
// volume with none of them (an area of the house, an enemy's hearing) is
// no obstacle to a shot.
constexpr std::array<std::string_view, 16> targetNames = {
    "LjusstakeHall", "LjusstakeHall2", "LjusstakeCellar", "Cowleg", "SkjutplattaCollider", "Vent_Snurra",
    "SpiderAtticParent", "RobotProtect", "PlankAttic", "PlankaOH", "SpiderAtticButtonClose", "CameraBase", "Rat1",
    "Rat2", "CrowNest", "CrowEat"};
constexpr std::array<std::string_view, 8> targetTags = {"BearTrapActivated", "mom", "bloodshootable", "spiderMom",
                                                        "granpa", "granpasoffa", "orvella", "gascan"};

bool isTarget(const SceneObject& o) {
    return std::find(targetNames.begin(), targetNames.end(), o.name()) != targetNames.end() ||
           std::find(targetTags.begin(), targetTags.end(), o.tag()) != targetTags.end();
}

void loosen(SceneObject& o) {
    if (Rigidbody* body = o.get<Rigidbody>()) body->isKinematic = false;
}

}  // namespace

bool PickRay::weaponsHeldBack() const { return Paused::IsPaused || falling() || blocked(); }

// The fire key does what the weapon button on screen would.
void PickRay::fireKey() {
    if (shown(ShootB1)) ShootAttemptSingle();
    else if (shown(ShootB2)) ShootAttemptDouble();
    else if (shown(ShootCB1)) DartAttempt();
    else if (shown(SprayB)) AttemptSpray();
}

void PickRay::ShootAttemptSingle() {
    Animation* gun = gunOf(H_SG);
    if (weaponsHeldBack() || !LoadedGun || !idle(gun)) return;
    LoadedGun = false;
    if (gun) {
        gun->stop();
        gun->crossFade("Shoot");
    }
    shotgunShot(false);
}

void PickRay::ShootAttemptDouble() {
    Animation* gun = gunOf(H_DSH);
    if (weaponsHeldBack() || !idle(gun) || (AmmoAmount != 1 && AmmoAmount != 2)) return;
    const bool last = AmmoAmount == 1;
    AmmoAmount -= 1;
    if (gun) {
        gun->stop();
        gun->play(last ? "ShootShootyEmpty" : "ShootShooty");
    }
    shotgunShot(true);
}

void PickRay::DartAttempt() {
    if (weaponsHeldBack() || !CanDropDis || !IsCharged) return;
    IsCharged = false;
    play(ShootCross);
    SceneObject* at = SpawnDart.get();
    SceneObject* dart = at ? weapons::spawn(scene(), DartShoot, at->position(), at->rotation()) : nullptr;
    if (Rigidbody* body = dart ? dart->get<Rigidbody>() : nullptr)
        body->addForce(at->forward() * ShootSpeed, ForceMode::Impulse);
}

void PickRay::AttemptSpray() {
    if (weaponsHeldBack() || !CanDropDis || SprayLeft <= 0 || !EffectSpray) return;
    SprayLeft -= 1;
    EffectSpray->play();
    if (AudioSource* hiss = EffectSpray->object().get<AudioSource>()) hiss->play();
}

void PickRay::shotgunShot(bool doubleBarrel) {
    SceneObject* ray = RayShoot2.get();
    if (!ray) return;
    const vec3 along = ray->forward();
    if (ShootHead) ShootHead->play("shootGun");
    if (SceneObject* muzzle = DropP.get()) spawnEffect(MuzzleFront, muzzle->position(), muzzle->rotation());
    const SceneObject* player = object().root();
    spawnEffect(Noisy1, player->position(), player->rotation());
    spawnEffect(Noisy2, player->position(), player->rotation());

    const LayerMask mask = defaultRaycastLayers() & ~layers::mask({"Player"});
    std::vector<RaycastHit> hits = Physics::raycastAll(world(), ray->position(), along, Gun2RayDistance, mask);
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    auto first = std::find_if(hits.begin(), hits.end(), [](const RaycastHit& h) {
        return h.object && h.collider && (!h.collider->isTrigger || isTarget(*h.object));
    });
    if (first == hits.end()) return;
    SceneObject& hit = *first->object;
    const vec3 point = first->point;
    Rigidbody* body = first->collider->attachedRigidbody();

    if (IsPOWER) spawnEffect(ExplosionGas, point, hit.rotation());
    if (doubleBarrel && ImpactSound) playClipAtPoint(world(), ImpactSound, point);
    shotHits(hit, point, doubleBarrel);
    if (body) body->addForce(along * (doubleBarrel ? ImpactS2 : ImpactS1), ForceMode::Impulse);
}

// Every row that matches the object hit, by its name or its tag.
void PickRay::shotHits(SceneObject& hit, vec3 point, bool doubleBarrel) {
    const std::string& name = hit.name();
    auto blood = [&] { spawnEffect(BloodEffect, point, hit.rotation()); };
    if (name == "LjusstakeHall" || name == "LjusstakeHall2" || name == "LjusstakeCellar") loosen(hit);
    if (name == "Cowleg") weapons::callOn(&hit, "CowlegRuin", "RuinMeat");
    if (name == "SkjutplattaCollider") weapons::callOn(&hit, "StealDoorHit", "OpenIt");
    if (name == "Vent_Snurra") collab::call(scene().find("VentSnurraTrigger"), "VentTriggerPush", "HitI");
    if (name == "SpiderAtticParent") weapons::callOn(&hit, "AtticSpider", "Dies");
    if (name == "RobotProtect") weapons::callOn(&hit, "AI_RobotEnemy", "KillRobot");
    if (name == "PlankAttic" || name == "PlankaOH") {
        loosen(hit);
        hit.setTag("plankawalk");
        hit.setName("PlankaKnocked");
        if (!hit.get<OutlineCheck>()) hit.add<OutlineCheck>();
    }
    if (name == "SpiderAtticButtonClose") {
        weapons::callOn(&hit, "AtticSpiderButton", "StopSpider");
        if (!doubleBarrel) blood();
    }
    if (name == "CameraBase") weapons::callOn(&hit, "CameraSmack", "SmackCam");
    if (hit.compareTag("BearTrapActivated")) weapons::callOn(&hit, "BearTrapLogic", "ShootGun");
    if (name == "Rat1" || name == "Rat2")
        collab::write(weapons::carrier(&hit, "RatEnemy"), "RatEnemy", "WaitingTime", 120.0);
    if (name == "CrowNest" || name == "CrowEat") {
        if (!CM) CM = collab::holderOf(scene(), "CrowManage");
        collab::call(CM.get(), "CrowManage", "KillAssBird");
    }
    if (hit.compareTag("mom")) {
        if (!ecFlag(EnemyControl.get(), "MomKilled"))
            collab::call(EnemyControl ? &EnemyControl->object() : nullptr, "EnemyController", "MomShoot");
        blood();
    }
    if (hit.compareTag("bloodshootable")) blood();
    if (hit.compareTag("spiderMom")) {
        if (!weapons::flagOf(&hit, "AI_MomSpider", "IsHit")) weapons::callOn(&hit, "AI_MomSpider", "HitMom");
        blood();
    }
    enemyHits(hit, point);
    if (hit.compareTag("gascan")) {
        spawnEffect(ExplosionGas, hit.position(), hit.rotation());
        scene().destroy(&hit);
    }
}

// The house enemies: knocked out for the long time, unless already out or
// holding the player; the blood shows either way.
void PickRay::enemyHits(SceneObject& hit, vec3 point) {
    const bool orvella = hit.compareTag("orvella"), grandpa = hit.compareTag("granpa"),
               asleep = hit.compareTag("granpasoffa");
    if (!orvella && !grandpa && !asleep) return;
    EnemyController* ec = EnemyControl.get();
    SceneObject* controller = ec ? &ec->object() : nullptr;
    if (orvella) {
        const AI_Orvella* her = ec && ec->Orvella ? ec->Orvella->get<AI_Orvella>() : nullptr;
        if (ec && !ec->OrvellaKilled && !(her && her->CaughtPlayer)) ec->OrvellaDeathS();
    } else {
        Json caught = collab::read(ec ? ec->Grandpa.get() : nullptr, "AI_Grandpa", "CaughtPlayer");
        const bool holding = caught.is_boolean() && caught.get<bool>();
        if (ec && !ec->GrandpaKilled && !holding)
            collab::call(controller, "EnemyController", asleep ? "GrandpaDeathSBed" : "GrandpaDeathS");
    }
    spawnEffect(ImpactLord, point, hit.rotation());
    spawnEffect(BloodEffect, point, hit.rotation());
}

void PickRay::spawnEffect(const Template& t, vec3 point, quat rotation) { weapons::spawn(scene(), t, point, rotation); }

}  // namespace orv
