/*
 * Follows a dart from its start until it is spent. DidTheJob decides whether a contact counts:
 * SpentTimer sets it after the flight time, a hit on a free enemy sets it sooner. Such a hit calls
 * ShootDart on the enemy and starts Stick, which ties the dart to the target for a while and then
 * lets it drop.
 */
#include "interaction/Dart.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ParentConstraint.h"
#include "engine/physics/Rigidbody.h"
#include "interaction/WeaponReach.h"
#include "player/Collaborators.h"

namespace orv {

namespace {

constexpr double flightSeconds = 4;
constexpr double stuckSeconds = 1.5;

}  // namespace

void Dart::start() {
    if (!EC) EC = scene().findIncludingInactive("EnemyController");
    startSequence(SpentTimer());
}

Sequence Dart::SpentTimer() {
    co_await wait(flightSeconds);
    DidTheJob = true;
}

// Neither holding the player, nor stunned, nor knocked out by the controller.
bool Dart::enemyFree(SceneObject* hit, const char* aiType, const char* killedField) const {
    if (weapons::flagOf(hit, aiType, "CaughtPlayer") || weapons::flagOf(hit, aiType, "IsDying")) return false;
    Json killed = collab::read(EC.get(), "EnemyController", killedField);
    // Anything but a boolean true counts as not knocked out.
    return !(killed.is_boolean() && killed.get<bool>());
}

void Dart::onTriggerEnter(Collider& other) {
    if (DidTheJob) return;
    SceneObject* hit = &other.object();
    const char* ai = hit->compareTag("orvella") ? "AI_Orvella" : hit->compareTag("granpa") ? "AI_Grandpa" : nullptr;
    const char* killed = hit->compareTag("orvella") ? "OrvellaKilled" : "GrandpaKilled";
    if (ai && weapons::carrier(hit, ai) && enemyFree(hit, ai, killed)) {
        // Set before the stun is given, so another contact while the dart sticks cannot stun
        // again.
        DidTheJob = true;
        weapons::callOn(hit, ai, "ShootDart");
        startSequence(Stick(hit));
    } else if (hit->name() == "CrowNest" && !weapons::flagOf(hit, "CrowManage", "HurtTemp")) {
        weapons::callOn(hit, "CrowManage", "HurtBird");
    }
}

// Held where it went in, then let fall.
Sequence Dart::Stick(SceneObject* target) {
    ParentConstraint* pc = PC.get();
    Rigidbody* body = object().get<Rigidbody>();
    if (pc) {
        // The offsets are kept in the target's own axes, so the dart turns along with it. For a
        // target turned 90 degrees about y and a dart 1 ahead of it on world z, the offset is (-1,
        // 0, 0).
        const quat into = glm::inverse(target->rotation());
        pc->source = target;
        pc->positionOffset = into * (object().position() - target->position());
        pc->rotationOffset = math::toEuler(into * object().rotation());
        pc->constraintActive = true;
    }
    // Kinematic while bound, so that physics does not pull against the constraint; it is undone
    // after the release and the dart falls.
    if (body) body->isKinematic = true;
    co_await wait(stuckSeconds);
    if (pc) {
        pc->constraintActive = false;
        pc->source = nullptr;
    }
    if (body) body->isKinematic = false;
}

void Dart::reflect(Reflector<Dart>& r) {
    r.field("DidTheJob", &Dart::DidTheJob).field("PC", &Dart::PC).field("EC", &Dart::EC);
}
ORV_COMPONENT(Dart);

}  // namespace orv
