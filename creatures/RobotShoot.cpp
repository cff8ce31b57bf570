/*
 * Turns each shot into a ray that takes several frames to arrive. Shoot raises Shooting and shows
 * the muzzle effects; update then casts an ever longer ray from Rotater until it meets something,
 * and sorts the struck object by tag. Whatever is hit lowers Shooting, which lets the length fall
 * back to zero. A player's death also stops and mutes the robot, and a timed sequence brings it
 * back.
 */
#include "creatures/RobotShoot.h"

#include "creatures/AI_RobotEnemy.h"
#include "enemies/AI_Orvella.h"
#include "enemies/EnemyController.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/PlayerStatus.h"
#include "game/SettingsKeys.h"
#include "player/Collaborators.h"
#include "player/FallingHolder.h"
#include "traps/Victims.h"

namespace orv {

namespace {
constexpr float bulletPush = 20;
constexpr float backAfter = 23;
}  // namespace

void RobotShoot::Shoot() {
    // A call while a bullet is under way starts no second one: the same ray simply goes on
    // growing.
    Shooting = true;
    if (Shot) Shot->play();
    for (const Ref<SceneObject>* muzzle : {&Spawner, &Spawner2})
        if (const SceneObject* m = muzzle->get(); m && !Smoke.empty()) scene().instantiate(Smoke, m->position(), m->rotation());
}

void RobotShoot::update() {
    if (!Shooting) {
        Distance = 0;
        return;
    }
    SceneObject* pivot = Rotater.get();
    if (!pivot) return;
    // At ShootSpeed 60 and 0.02 s a frame the ray gains 1.2, so something 12 away is struck after
    // about ten frames.
    Distance += ShootSpeed * time().deltaTime;
    // Aimed afresh each frame, so the bullet follows a moving Target.
    if (Target) pivot->lookAt(Target->position());
    LayerMask mask = 0;
    for (const std::string& name : Masks)
        if (auto i = layers::index(name)) mask |= layers::bit(*i);
    auto hit = Physics::raycast(world(), pivot->position(), pivot->forward(), Distance, mask, QueryTriggers::Ignore);
    if (!hit) return;  // the bullet flies on
    SceneObject& struck = *hit->object;
    const vec3 at = hit->point;
    // While the player is being caught, a struck house enemy is not knocked out; the hit falls
    // through to the last branch.
    const bool caught = Status && Status->IsJumpscared;
    EnemyController* ec = EC.get();
    // A player who cannot die now also ends in the last branch: the impact shows and the bullet is
    // spent, but nobody dies.
    if (struck.compareTag("Player") && playerCanDie(struck)) {
        killPlayer(at);
    } else if (struck.compareTag("orvella") && !caught) {
        spawn(SpawnImpact, at);
        if (ImpactS) playClipAtPoint(world(), ImpactS, at);
        Shooting = false;
        spawn(BloodEffect, at);
        if (ec) victims::knockOutOrvella(*ec, true);
    } else if (struck.compareTag("granpa") && !caught) {
        spawn(SpawnImpact, at);
        if (ImpactS) playClipAtPoint(world(), ImpactS, at);
        Shooting = false;
        spawn(BloodEffect, at);
        if (ec) victims::knockOutGrandpa(*ec, true);
    } else {
        spawn(SpawnImpact, at);
        if (Rigidbody* body = struck.get<Rigidbody>()) body->addForce(pivot->forward() * bulletPush, ForceMode::Impulse);
        if (ImpactS) playClipAtPoint(world(), ImpactS, at);
        Shooting = false;
    }
}

// A bullet stops at a player who is in the air, climbing through a window or
// already being caught.
bool RobotShoot::playerCanDie(const SceneObject& player) const {
    // Only a value equal to true spares the player here; any other answer passes on to the next
    // check.
    if (collab::read(WJ.get(), "WindowJumping", "IsJumping") == Json(true)) return false;
    if (Status && Status->IsJumpscared) return false;
    // Searched for up the parents, since the struck object may be a part of the player.
    const FallingHolder* fall = player.getInParent<FallingHolder>();
    return !fall || !(fall->isFalling || fall->isLanding);
}

void RobotShoot::killPlayer(vec3 at) {
    spawn(SpawnImpact, at);
    spawn(Impactus, at);
    spawn(BloodEffect, at);
    if (ImpactS) playClipAtPoint(world(), ImpactS, at);
    Shooting = false;
    if (Status) Status->NormalDeath();
    // BackToSpawn undoes both of these, so a change to one place needs the other.
    if (AI_RobotEnemy* robot = AI.get()) {
        if (robot->Agent) robot->Agent->setEnabled(false);
        if (AudioSource* own = robot->get<AudioSource>()) own->mute = true;
    }
    startSequence(BackToSpawn());
    const SettingsStore& s = world().settings();
    EnemyController* ec = EC.get();
    // Enemies are stopped only if the settings have them in play: Orvella at 1, Grandpa at 1 or 2.
    if (s.readInt(keys::Orvella) == 1 && ec && ec->Orvella)
        if (AI_Orvella* orvella = ec->Orvella->get<AI_Orvella>()) orvella->StopAI();
    const int grandpa = s.readInt(keys::Grandpa);
    if ((grandpa == 1 || grandpa == 2) && ec) collab::call(ec->Grandpa.get(), "AI_Grandpa", "StopAI");
}

Sequence RobotShoot::BackToSpawn() {
    co_await wait(backAfter);
    // Fetched again after the wait, as the robot may have gone in the meantime.
    AI_RobotEnemy* robot = AI.get();
    if (!robot) co_return;
    // Moved while the agent is still off, so that it wakes at the spawn.
    if (robot->Spawn) robot->object().setPosition(robot->Spawn->position());
    if (robot->Agent) robot->Agent->setEnabled(true);
    if (AudioSource* own = robot->get<AudioSource>()) own->mute = false;
}

void RobotShoot::spawn(const Template& t, vec3 at) {
    // The identity rotation; glm's constructor takes w first.
    if (!t.empty()) scene().instantiate(t, at, quat(1, 0, 0, 0));
}

void RobotShoot::reflect(Reflector<RobotShoot>& r) {
    using R = RobotShoot;
    r.field("Smoke", &R::Smoke).field("SpawnImpact", &R::SpawnImpact).field("Impactus", &R::Impactus);
    r.field("BloodEffect", &R::BloodEffect).field("Spawner", &R::Spawner).field("Spawner2", &R::Spawner2);
    r.field("ImpactS", &R::ImpactS).field("Shot", &R::Shot).field("Rotater", &R::Rotater).field("Target", &R::Target);
    r.field("Distance", &R::Distance).field("ShootSpeed", &R::ShootSpeed).field("Shooting", &R::Shooting);
    r.field("Masks", &R::Masks).field("EC", &R::EC).field("Status", &R::Status).field("WJ", &R::WJ).field("AI", &R::AI);
    r.op("Shoot", &R::Shoot);
}
ORV_COMPONENT(RobotShoot);

}  // namespace orv
