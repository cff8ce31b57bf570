/*
 * Alternates between running to a chosen point and idling there, with IsWalking as the switch.
 * choosePoint sets it and draws the next pause; update clears it on arrival and counts the pause
 * down before choosing again.
 */
#include "creatures/SpiderWall.h"

#include "engine/core/World.h"

namespace orv {

void SpiderWall::start() {
    random_.seed(world().config().seed ^ 0x5b1de77a11);
    choosePoint();
}

void SpiderWall::update() {
    if (!IsWalking) {
        if (FootStepAudio) FootStepAudio->setActive(false);
        crossFade("spiderIdle");
        Timer += time().deltaTime;
        if (Timer > TimerStay) {
            Timer = 0;
            choosePoint();
        }
        return;
    }
    crossFade("spiderRun");
    if (FootStepAudio) FootStepAudio->setActive(true);
    SceneObject* point = CurrentPoint.get();
    if (!point) return;
    vec3 here = object().position(), p = point->position();
    // The goal keeps the spider's own height, so it moves only in x and z.
    vec3 goal(p.x, here.y, p.z);
    object().setPosition(math::moveTowards(here, goal, WalkSpeed * time().deltaTime));
    face(p);
    // This distance does count height: a point further than DistanceMax above or below would never
    // be reached.
    if (glm::distance(object().position(), p) <= DistanceMax) IsWalking = false;
}

void SpiderWall::choosePoint() {
    int count = int(TravelingPoints.size());
    // With a single point already used, the loop below could never draw a different one.
    if (count == 0 || (count == 1 && WhichPointOld == 0)) return;
    int next;
    do next = random_.range(0, count);
    while (next == WhichPointOld);
    WhichPointOld = next;
    IsWalking = true;
    CurrentPoint = TravelingPoints[size_t(next)];
    if (CurrentPoint) face(CurrentPoint->position());
    // The upper bound is left out, so the pause is 4, 5 or 6 seconds.
    TimerStay = float(random_.range(4, 7));
}

// It runs sideways: its length lies across the way it goes.
void SpiderWall::face(vec3 point) {
    vec3 d = point - object().position();
    // setLocalRotation works in the parent's space, so the direction is brought there first.
    if (SceneObject* parent = object().parent()) d = parent->inverseTransformDirection(d);
    // A direction of almost no length cannot be normalised; the old facing stays.
    if (glm::dot(d, d) < 1e-10f) return;
    object().setLocalRotation(math::lookRotation(glm::normalize(d), math::up) * math::fromEuler(vec3(0, 90, 0)));
}

void SpiderWall::crossFade(const char* clip) {
    if (Anim && !Anim->isPlaying(clip)) Anim->crossFade(clip);
}

void SpiderWall::reflect(Reflector<SpiderWall>& r) {
    using S = SpiderWall;
    r.field("Anim", &S::Anim).field("FootStepAudio", &S::FootStepAudio).field("CurrentPoint", &S::CurrentPoint);
    r.field("TravelingPoints", &S::TravelingPoints).field("WalkSpeed", &S::WalkSpeed).field("IsWalking", &S::IsWalking);
    r.field("TimerStay", &S::TimerStay).field("Timer", &S::Timer).field("DistanceMax", &S::DistanceMax);
    r.field("WhichPointOld", &S::WhichPointOld);
}
ORV_COMPONENT(SpiderWall);

}  // namespace orv
