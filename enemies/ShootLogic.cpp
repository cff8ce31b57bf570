/*
 * Plays out one shot at a time as a ray that is cast anew each frame and reaches further every
 * time. Shoot() raises Shooting, update() then drives travel() until something is met, and hit()
 * lowers the flag and passes the result on to the player's status, the enemy controller or the
 * struck body. The spine turns apart from this, led by the AI's IsShooting and not by Shooting.
 */
#include "enemies/ShootLogic.h"

#include "enemies/AI_Grandpa.h"
#include "enemies/EnemyController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/PlayerStatus.h"
#include "game/SettingsKeys.h"
#include "player/Collaborators.h"
#include "player/FallingHolder.h"
#include "player/WindowJumping.h"

namespace orv {

namespace {

// Multiplied by dt into the share of the remaining turn made this frame: 0.02 s gives a tenth, so
// the movement eases out.
constexpr float spineRate = 5;
constexpr float knockImpulse = 20;

}  // namespace

void ShootLogic::update() {
    const float dt = time().deltaTime;
    turnSpine(dt);
    // The reach returns to 0 only in a frame without a shot, so a Shoot() during the flight does
    // not restart it.
    if (Shooting) travel(dt);
    else Distance = 0;
}

void ShootLogic::Shoot() {
    Shooting = true;
    if (Shot) Shot->play();
    if (SceneObject* muzzle = Spawner.get(); muzzle && !Smoke.empty())
        scene().instantiate(Smoke, muzzle->position(), muzzle->rotation());
}

// Aiming, he leans his upper body to the player; after the shot it comes back.
void ShootLogic::turnSpine(float dt) {
    SceneObject* spine = SpineGrandpa.get();
    const AI_Grandpa* ai = grandpa();
    if (!spine || !ai) return;
    const SceneObject* player = Player.get();
    if (ai->IsShooting && player) {
        vec3 to = player->position() - spine->position();
        // Closer than a millimetre there is no usable direction to normalize.
        if (glm::dot(to, to) < 1e-6f) return;
        spine->setRotation(math::slerp(spine->rotation(), math::lookRotation(glm::normalize(to)), dt * spineRate));
    } else {
        // Local here, world above: the rest pose is no turn relative to the parent.
        spine->setLocalRotation(math::slerp(spine->localRotation(), quat(1, 0, 0, 0), dt * spineRate));
    }
}

// The house's trigger volumes are no obstacles to the shot.
void ShootLogic::travel(float dt) {
    Distance += ShootSpeed * dt;
    SceneObject* from = Rotater.get();
    if (!from) return;
    if (const SceneObject* target = Target.get()) from->lookAt(target->position());
    // Each cast covers the whole way from Rotater, not just the new stretch, so something stepping
    // in behind the front is hit too. At 60 m/s and 0.02 s a frame adds 1.2 m, so a wall 5 m off
    // is met in the fifth.
    auto found = Physics::raycast(world(), from->position(), from->forward(), Distance, defaultRaycastLayers(),
                                  QueryTriggers::Ignore);
    if (!found) return;
    hit(*found->object, found->point, found->collider ? found->collider->attachedRigidbody() : nullptr);
}

void ShootLogic::hit(SceneObject& what, vec3 point, Rigidbody* body) {
    Shooting = false;
    spawnAt(SpawnImpact, point);
    // A player out of reach goes on below: impact effect and sound, but no blood, no death and, by
    // the last branch's tag test, no push.
    if (what.compareTag("Player") && !playerOutOfReach()) {
        spawnAt(Impactus, point);
        spawnAt(BloodEffect, point);
        if (ImpactS) playClipAtPoint(world(), ImpactS, point);
        if (Status) Status->NormalDeath();
        if (world().settings().readInt(keys::Orvella) == 1 && EC && EC->Orvella)
            if (auto* orvella = EC->Orvella->get<AI_Orvella>()) orvella->StopAI();
        return;
    }
    if (ImpactS) playClipAtPoint(world(), ImpactS, point);
    if (what.compareTag("orvella") && !(Status && Status->IsJumpscared)) {
        if (EC) EC->OrvellaDeathS();  // his shot knocks Orvella out
    } else if (what.name() == "RobotProtect") {
        collab::call(collab::holderOf(scene(), "AI_RobotEnemy"), "AI_RobotEnemy", "KillRobot");
    } else if (body && !what.compareTag("Player")) {
        // travel() has already returned if there is no Rotater, so it is followed unchecked.
        body->addForce(Rotater->forward() * knockImpulse, ForceMode::Impulse);
    }
}

// A player climbing through a window, falling or landing is only grazed.
bool ShootLogic::playerOutOfReach() const {
    if (WJ && WJ->IsJumping) return true;
    const FallingHolder* fall = Player ? Player->get<FallingHolder>() : nullptr;
    if (!fall && Player) fall = Player->getInParent<FallingHolder>();
    return fall && (fall->isLanding || fall->isFalling);
}

void ShootLogic::spawnAt(const Template& effect, vec3 point) {
    if (!effect.empty()) scene().instantiate(effect, point, quat(1, 0, 0, 0));
}

AI_Grandpa* ShootLogic::grandpa() const {
    SceneObject* g = EC ? EC->Grandpa.get() : nullptr;
    return g ? g->get<AI_Grandpa>() : nullptr;
}

void ShootLogic::reflect(Reflector<ShootLogic>& r) {
    using S = ShootLogic;
    r.field("Shooting", &S::Shooting).field("Distance", &S::Distance).field("ShootSpeed", &S::ShootSpeed);
    r.field("Rotater", &S::Rotater).field("Target", &S::Target).field("Spawner", &S::Spawner);
    r.field("Smoke", &S::Smoke).field("SpawnImpact", &S::SpawnImpact).field("Impactus", &S::Impactus);
    r.field("BloodEffect", &S::BloodEffect).field("ImpactS", &S::ImpactS).field("Shot", &S::Shot);
    r.field("SpineGrandpa", &S::SpineGrandpa).field("Player", &S::Player).field("EC", &S::EC);
    r.field("Status", &S::Status).field("WJ", &S::WJ);
    r.op("Shoot", &S::Shoot);
}
ORV_COMPONENT(ShootLogic);

}  // namespace orv
