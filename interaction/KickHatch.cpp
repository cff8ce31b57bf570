/*
 * Frees a kinematic board when an object tagged Player enters its trigger, then drives it along
 * the world's x axis in fixed steps. onTriggerEnter loosens the planks and raises both flags;
 * fixedUpdate works only while Kicked holds and lowers it at the limit, whereas ISYet stays up, so
 * a second entry does nothing. start has to run first, since travel is measured from the
 * XStartPosition it records.
 */
#include "interaction/KickHatch.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/Show.h"

namespace orv {

namespace {
constexpr float plankReach = 5, plankPush = 3;
}

void KickHatch::start() {
    if (!rb) rb = get<Rigidbody>();
    XStartPosition = object().position().x;
}

void KickHatch::onTriggerEnter(Collider& other) {
    if (!other.object().compareTag("Player") || Kicked || ISYet) return;
    if (Trigger) {
        std::unordered_set<Rigidbody*> pushed;
        for (Collider* c : Physics::overlapSphere(world(), Trigger->position(), plankReach)) {
            Rigidbody* plank = c->attachedRigidbody();
            // insert fails for a body already in the set, so a plank with several colliders gets
            // one impulse.
            if (c->object().name() != "HatchSpiderCellar" || !plank || !pushed.insert(plank).second) continue;
            plank->isKinematic = false;
            plank->wakeUp();
            const vec3 away = c->object().position() - object().position();
            if (glm::length(away) > 1e-4f) plank->addForce(glm::normalize(away) * plankPush, ForceMode::Impulse);
        }
    }
    setShown(Trigger, true);
    if (AudioSource* source = get<AudioSource>(); source && KickSound) source->playOneShot(KickSound);
    Kicked = ISYet = true;
    if (rb) {
        rb->isKinematic = false;
        rb->wakeUp();
    }
}

// The board is pushed along the wall until it has gone MoveLimit; there it
// stops dead, so that its momentum never carries it further.
void KickHatch::fixedUpdate() {
    if (!Kicked || !rb) return;
    // Where this step's push would take it: it stops at the limit, not past it.
    const float dt = time().deltaTime;
    const float moved = object().position().x - XStartPosition;
    // At rest, with mass 1, MoveSpeed 2 and a step of 0.02 s, the velocity gains 0.04 and the
    // travel 0.0008. The floor under the mass keeps the division finite.
    const float next = moved + (rb->velocity().x + MoveSpeed / std::max(rb->mass, 1e-3f) * dt) * dt;
    if (std::abs(next) >= MoveLimit) {
        Kicked = false;
        vec3 at = object().position();
        // copysign keeps the direction of travel: a start at 5 with next at -2.1 and a limit of 2
        // gives x = 3.
        at.x = XStartPosition + std::copysign(MoveLimit, next);
        rb->setVelocity(vec3(0));
        rb->isKinematic = true;
        object().setPosition(at);
        return;
    }
    rb->addForce(math::right * MoveSpeed);
}

void KickHatch::reflect(Reflector<KickHatch>& r) {
    r.field("KickSound", &KickHatch::KickSound).field("Kicked", &KickHatch::Kicked).field("ISYet", &KickHatch::ISYet);
    r.field("Trigger", &KickHatch::Trigger).field("MoveLimit", &KickHatch::MoveLimit);
    r.field("MoveSpeed", &KickHatch::MoveSpeed).field("XStartPosition", &KickHatch::XStartPosition);
    r.field("rb", &KickHatch::rb);
}

ORV_COMPONENT(KickHatch);

}  // namespace orv
