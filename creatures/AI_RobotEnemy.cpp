/*
 * Each update first moves the robot, by chase or by patrol, and then runs sight, doors and the
 * loss-of-sight timer, so a sighting changes its movement from the next update on. IsChasing picks
 * the mode, and Seeing links the steps: vision sets it, chase lets the firing timer run on it and
 * giveUp counts the time without it. Choosing a waypoint only changes CurrentTarget; patrol passes
 * that on to the navigation agent. Once KillRobot has set Dead, update does nothing more.
 */
#include "creatures/AI_RobotEnemy.h"

#include <array>
#include <string_view>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/Show.h"
#include "interaction/AnimatedStuff.h"

namespace orv {

namespace {
// The doors the robot can open; any other door stops it.
constexpr std::array<std::string_view, 4> robotDoors = {"Innerdoor", "SmallDoor", "MeatDoor", "OldHouseWoodenDoor"};
constexpr float doorReach = 4.5f;
constexpr float turnRate = 15;
constexpr float patrolSpeed = 3;
constexpr float nextWaypointDistance = 3;
constexpr float repathAfter = 0.5f;
constexpr float heldUpSeconds = 3;  // on its way without getting nearer: it turns to another waypoint
}  // namespace

void AI_RobotEnemy::start() {
    if (Spawn) object().setPosition(Spawn->position());
    if (Agent) Agent->setEnabled(true);
    ChooseWaypoint();
}

// Draws again until the index differs from the current one, which could never end with a single
// waypoint; hence the early return below two. An empty waypoint reference still becomes current
// but leaves CurrentTarget where it was.
void AI_RobotEnemy::ChooseWaypoint() {
    const int count = int(Waypoints.size());
    if (count < 2) return;
    int next;
    do next = world().random.range(0, count);
    while (next == CurrentWaypoint);
    WaypointNumb = CurrentWaypoint = next;
    if (const SceneObject* w = Waypoints[size_t(next)].get()) CurrentTarget = w->position();
}

void AI_RobotEnemy::update() {
    if (Dead) return;
    // An empty PL counts as inactive too.
    const bool awake = PL && PL->activeSelf();
    if (AudioSource* own = get<AudioSource>()) own->setEnabled(awake);
    if (Agent) Agent->isStopped = !awake;
    const float dt = time().deltaTime;
    if (IsChasing) chase(dt);
    else patrol();
    vision();
    doors();
    giveUp(dt);
}

void AI_RobotEnemy::chase(float dt) {
    if (Agent) Agent->speed = 0;
    if (const SceneObject* player = Player.get()) {
        vec3 to = player->position() - object().position();
        to.y = 0;
        // The height was dropped, so the robot turns about the vertical axis only; right above or
        // below the player nothing is left to normalize and it keeps its heading.
        if (glm::dot(to, to) > 1e-6f)
            object().setRotation(math::slerp(object().rotation(), math::lookRotation(glm::normalize(to)), dt * turnRate));
    }
    // The pause counts only between bursts and only in sight, so with the default 1.5 a new burst
    // starts 1.5 seconds after the last clip ended. Losing sight holds the timer rather than
    // clearing it.
    if (!playing(Shoot) && Seeing) TimerShoot += dt;
    if (TimerShoot >= TimerStopShoot) {
        TimerShoot = 0;
        play(Shoot);
    }
}

void AI_RobotEnemy::patrol() {
    NavMeshAgent* agent = Agent.get();
    if (agent) agent->speed = patrolSpeed;
    if (!playing(Patrol) && !playing(Shoot)) play(Patrol);
    if (!agent || !agent->isActiveAndEnabled()) return;
    // A warp (its start, its return to the spawn) drops the path: ask again.
    const bool lost = !agent->hasPath() && !agent->pathPending();
    repathTimer_ = lost ? repathTimer_ + time().deltaTime : 0;
    // A refused request leaves hasRequest_ false and is repeated on the next update; an accepted
    // one is repeated only for a new target or after half a second without a path.
    if (!hasRequest_ || requested_ != CurrentTarget || repathTimer_ >= repathAfter) {
        hasRequest_ = agent->setDestination(CurrentTarget);
        requested_ = CurrentTarget;
        repathTimer_ = 0;
    }
    // This has to follow the request above: after ChooseWaypoint the agent still holds the old
    // destination, and testing it first would pick yet another waypoint.
    if (hasRequest_ && glm::distance(object().position(), agent->destination()) < nextWaypointDistance) ChooseWaypoint();
    // An enemy in a narrow place in its way: it gives way rather than wait there for good.
    else if (agent->stalledTime() >= heldUpSeconds) ChooseWaypoint();
}

void AI_RobotEnemy::vision() {
    const SceneObject* player = Player.get();
    const Camera* eye = CameraView.get();
    if (!player || !eye) return;
    const vec3 target = player->position();
    const vec3 d = target - object().position();
    // Squared to match ViewRange: a player 6 units across and 8 along gives 36 + 64 = 100, which
    // is no longer below the default 100.
    SquareMagnitude = glm::dot(d, d);
    const bool inView = eye->seesPoint(target);
    // Its own colliders and the house's volumes are no obstacle to its sight.
    const LayerMask sight = layers::all & ~layers::bit(object().layer());
    auto hit = Physics::linecast(world(), eye->object().position(), target, sight, QueryTriggers::Ignore);
    // The line must end on a collider tagged Player, so hitting nothing also counts as not seen.
    if (!hit || !hit->object->compareTag("Player")) {
        Seeing = false;
        return;
    }
    if (!inView || SquareMagnitude >= ViewRange) return;  // seen along the line only: Seeing stays
    // IsChasing is set only below, so the shout and the noise object come once per chase, not on
    // each sighting.
    if (!IsChasing) {
        if (!YappingClips.empty() && Talk)
            Talk->playOneShot(YappingClips[size_t(world().random.range(0, int(YappingClips.size())))]);
        if (!NoiseObjOrvella.empty()) scene().instantiate(NoiseObjOrvella, object().position(), object().rotation());
    }
    IsChasing = true;
    Seeing = true;
}

void AI_RobotEnemy::doors() {
    const SceneObject* from = OpenDoorRay.get();
    if (!from) return;
    LayerMask mask = 0;
    for (const std::string& name : ExLayer)
        if (auto i = layers::index(name)) mask |= layers::bit(*i);
    auto hit = Physics::raycast(world(), from->position(), from->forward(), doorReach, mask, QueryTriggers::Ignore);
    if (!hit) return;
    for (std::string_view name : robotDoors)
        if (hit->object->name() == name) {
            if (AnimatedStuff* door = hit->object->get<AnimatedStuff>()) door->OpenAction();
            return;
        }
}

// Runs after vision, so it works with this update's Seeing. A sighting restarts the count: out of
// sight for 3 seconds, seen once, and the full 4 seconds are needed again.
void AI_RobotEnemy::giveUp(float dt) {
    if (!IsChasing) return;
    if (Seeing) {
        TimerStopVision = 0;
        return;
    }
    TimerStopVision += dt;
    if (TimerStopVision < MaxVisionConvinced) return;
    IsChasing = false;
    TimerStopVision = 0;
    if (Talk && BeepGo) Talk->playOneShot(BeepGo);
}

void AI_RobotEnemy::KillRobot() {
    if (Dead) return;
    // Besides guarding against a second death, this ends update, which would otherwise go on
    // driving the agent and the sound source.
    Dead = true;
    if (Anim) Anim->play("die");
    setShown(DeadNoise, true);
    if (Agent) Agent->setEnabled(false);
    if (AudioSource* own = get<AudioSource>()) own->volume = 0;
    if (auto layer = layers::index("Default")) object().setLayer(*layer);
}

void AI_RobotEnemy::play(const std::shared_ptr<AnimationClip>& clip) {
    if (Anim && clip) Anim->play(clip->name);
}

bool AI_RobotEnemy::playing(const std::shared_ptr<AnimationClip>& clip) const {
    return Anim && clip && Anim->isPlaying(clip->name);
}

void AI_RobotEnemy::reflect(Reflector<AI_RobotEnemy>& r) {
    using A = AI_RobotEnemy;
    r.field("CameraView", &A::CameraView).field("ViewRange", &A::ViewRange).field("Player", &A::Player);
    r.field("IsChasing", &A::IsChasing).field("Seeing", &A::Seeing).field("TimerStopVision", &A::TimerStopVision);
    r.field("MaxVisionConvinced", &A::MaxVisionConvinced).field("Talk", &A::Talk);
    r.field("YappingClips", &A::YappingClips).field("BeepGo", &A::BeepGo).field("Waypoints", &A::Waypoints);
    r.field("WaypointNumb", &A::WaypointNumb).field("CurrentWaypoint", &A::CurrentWaypoint);
    r.field("CurrentTarget", &A::CurrentTarget).field("SquareMagnitude", &A::SquareMagnitude);
    r.field("NoiseObjOrvella", &A::NoiseObjOrvella).field("ExLayer", &A::ExLayer).field("OpenDoorRay", &A::OpenDoorRay);
    r.field("Agent", &A::Agent).field("Anim", &A::Anim).field("Patrol", &A::Patrol).field("Shoot", &A::Shoot);
    r.field("TimerShoot", &A::TimerShoot).field("TimerStopShoot", &A::TimerStopShoot).field("Spawn", &A::Spawn);
    r.field("Dead", &A::Dead).field("DeadNoise", &A::DeadNoise).field("PL", &A::PL);
    r.op("ChooseWaypoint", &A::ChooseWaypoint).op("KillRobot", &A::KillRobot);
}
ORV_COMPONENT(AI_RobotEnemy);

}  // namespace orv
