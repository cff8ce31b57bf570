/*
 * Ties one component to one agent of the crowd that the navigation service steps. Enabling and
 * disabling register it there; setDestination, resetPath and warp change its goal or place between
 * steps. The service calls prepareStep before the crowd moves, to pass on the settings and a speed
 * limit, and finishStep after it, to copy the position back to the object and measure the rest of
 * the path. That distance decides arrival, the stall time and the speed limit of the following
 * step.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "DetourCommon.h"
#include "DetourCrowd.h"
#include "engine/core/World.h"
#include "engine/nav/NavTileMesh.h"
#include "engine/nav/NavigationWorld.h"

namespace orv {

namespace {

// Infinity fails std::isfinite, so braking, arrival and the stall timer all ignore a distance that
// isn't known yet.
constexpr float kUnknown = std::numeric_limits<float>::infinity();
constexpr float kHeadway = 0.5f;  // metres nearer along the path that count as getting on

// A failed search is not among these states, so it shows neither as pending nor as a path.
bool searching(const dtCrowdAgent& a) {
    return a.targetState == DT_CROWDAGENT_TARGET_REQUESTING || a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

// Null unless the service exists, has a crowd and this agent holds an index in it, so callers may
// use crowd_ and crowdIndex_ without further tests.
NavigationWorld* NavMeshAgent::nav() const {
    NavigationWorld* n = world().service<NavigationWorld>();
    return n && n->crowd_ && crowdIndex_ >= 0 ? n : nullptr;
}

void NavMeshAgent::onEnable() {
    if (auto* n = world().service<NavigationWorld>()) n->addAgent(*this);
}

void NavMeshAgent::onDisable() {
    if (auto* n = world().service<NavigationWorld>()) n->removeAgent(*this);
}

// Snaps the target to the mesh before asking the crowd for a path. A refusal returns before any
// field changes, so the former destination stays in force.
bool NavMeshAgent::setDestination(vec3 target) {
    NavigationWorld* n = nav();
    if (!n || !isOnNavMesh()) return false;
    dtPolyRef ref = 0;
    vec3 onMesh;
    if (!n->mesh_->nearest(target, NavigationWorld::searchExtents, ref, onMesh) ||
        !n->crowd_->requestMoveTarget(crowdIndex_, ref, &onMesh.x))
        return false;
    hasDestination_ = true;
    destination_ = onMesh;
    arrived_ = false;
    // With the old distance left here, prepareStep would brake the new walk by the length of the
    // former path.
    remaining_ = kUnknown;
    stalled_ = 0;
    return true;
}

void NavMeshAgent::resetPath() {
    if (NavigationWorld* n = nav()) n->crowd_->resetMoveTarget(crowdIndex_);
    hasDestination_ = false;
    arrived_ = false;
    remaining_ = 0;
    stalled_ = 0;
}

// Asks the service itself rather than nav(), which is null for an agent that has no crowd index
// yet.
bool NavMeshAgent::warp(vec3 position) {
    NavigationWorld* n = world().service<NavigationWorld>();
    if (!n || !isActiveAndEnabled()) return false;
    return n->placeAgent(*this, position);
}

bool NavMeshAgent::isOnNavMesh() const {
    NavigationWorld* n = nav();
    return n && n->crowd_->getAgent(crowdIndex_)->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavMeshAgent::hasPath() const {
    NavigationWorld* n = nav();
    return n && hasDestination_ && n->crowd_->getAgent(crowdIndex_)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPending() const {
    NavigationWorld* n = nav();
    return n && hasDestination_ && searching(*n->crowd_->getAgent(crowdIndex_));
}

float NavMeshAgent::remainingDistance() const { return remaining_; }

vec3 NavMeshAgent::velocity() const {
    NavigationWorld* n = nav();
    if (!n) return vec3(0);
    const float* v = n->crowd_->getAgent(crowdIndex_)->vel;
    return vec3(v[0], v[1], v[2]);
}

// Sets both the actual velocity and the one the crowd is accelerating towards, so the two agree
// when steering resumes.
void NavMeshAgent::setVelocity(vec3 v) {
    if (NavigationWorld* n = nav()) {
        dtCrowdAgent* a = n->crowd_->getEditableAgent(crowdIndex_);
        dtVcopy(a->vel, &v.x);
        dtVcopy(a->nvel, &v.x);
    }
}

vec3 NavMeshAgent::nextPosition() const {
    NavigationWorld* n = nav();
    if (!n) return object().position();
    const float* p = n->crowd_->getAgent(crowdIndex_)->npos;
    return vec3(p[0], p[1] + baseOffset, p[2]);
}

void NavMeshAgent::prepareStep(NavigationWorld& n) {
    // Moved by hand since the last step: take it as a warp to where it was put.
    if (object().position() != placedAt_) {
        // The crowd works with points on the mesh, so the offset that finishStep adds comes off
        // here: an object at y 1.2 with baseOffset 0.2 is placed at y 1.0.
        n.placeAgent(*this, object().position() - vec3(0, baseOffset, 0));
    }
    if (crowdIndex_ < 0) return;
    // Starts from the agent's present parameters, so those not set below keep their values.
    dtCrowdAgentParams params = n.crowd_->getAgent(crowdIndex_)->params;
    params.radius = radius;
    params.height = height;
    params.maxAcceleration = acceleration;
    params.collisionQueryRange = radius * 12;
    params.pathOptimizationRange = radius * 30;
    // Braking uses v = sqrt(2ad). With acceleration 8 and 0.25 m left the limit is 2 m/s; at 1 m
    // it would be 4, so a speed of 3.5 still applies. An unknown distance leaves full speed.
    float topSpeed = speed;
    if (isStopped || arrived_) topSpeed = 0;
    else if (autoBraking && hasDestination_ && std::isfinite(remaining_))
        // The speed from which the agent's acceleration stops it at the stopping distance.
        topSpeed = std::min(speed, std::sqrt(2 * acceleration * std::max(0.0f, remaining_ - stoppingDistance)));
    params.maxSpeed = topSpeed;
    n.crowd_->updateAgentParameters(crowdIndex_, &params);
}

// The order matters: the position is copied first, then the distance measured, then arrival judged
// from it, and measureHeadway reads both results.
void NavMeshAgent::finishStep(NavigationWorld& n, float dt) {
    if (crowdIndex_ < 0) return;
    dtCrowdAgent* a = n.crowd_->getEditableAgent(crowdIndex_);
    const vec3 position = vec3(a->npos[0], a->npos[1] + baseOffset, a->npos[2]);
    if (position != object().position()) object().setPosition(position);
    // Read back from the object, not taken from `position`: prepareStep compares exactly, so any
    // rounding in storing it would pass for a move by hand.
    placedAt_ = object().position();
    remaining_ = measureRemaining(n);
    if (hasDestination_ && std::isfinite(remaining_)) {
        const bool arrived = remaining_ <= stoppingDistance;
        // Only the step of arrival clears the velocities; later steps leave them alone, so a push
        // still moves the agent.
        if (arrived && !arrived_ && autoBraking) {
            dtVset(a->vel, 0, 0, 0);
            dtVset(a->nvel, 0, 0, 0);
            dtVset(a->dvel, 0, 0, 0);
        }
        // Set anew each step, so an agent pushed beyond stoppingDistance is under way again and
        // prepareStep gives it speed.
        arrived_ = arrived;
    }
    measureHeadway(dt);
    if (updateRotation) turnTowardsVelocity(dt);
}

void NavMeshAgent::measureHeadway(float dt) {
    const bool going = hasDestination_ && !arrived_ && !isStopped && speed > 0 && std::isfinite(remaining_);
    if (!going) {
        stalled_ = 0;  // waiting (at a door, for a path, stopped) is no stall
        return;
    }
    // A zero stalled_ also means "start measuring afresh". With nearest_ at 5 m, reaching 4.7 lets
    // the time run on; reaching 4.4 is more than kHeadway nearer and restarts it from there.
    if (stalled_ == 0 || remaining_ < nearest_ - kHeadway) {
        nearest_ = remaining_;
        stalled_ = 0;
    }
    stalled_ += dt;
}

float NavMeshAgent::measureRemaining(NavigationWorld& n) {
    if (!hasDestination_) return 0;
    dtCrowdAgent* a = n.crowd_->getEditableAgent(crowdIndex_);
    if (a->targetState != DT_CROWDAGENT_TARGET_VALID) return kUnknown;
    // Corners along the whole corridor; the last is its end.
    const int maxCorners = a->corridor.getPathCount() + 2;
    // These buffers belong to the service and are reused, so their contents hold only until the
    // next measurement.
    n.corners_.resize(size_t(maxCorners) * 3);
    n.cornerFlags_.resize(size_t(maxCorners));
    n.cornerPolys_.resize(size_t(maxCorners));
    const int count = a->corridor.findCorners(n.corners_.data(), n.cornerFlags_.data(), n.cornerPolys_.data(), maxCorners,
                                              &n.mesh_->query(), &n.mesh_->filter());
    // Adds up the legs from the agent's place: corners at (3, 0, 0) and (3, 0, 4) seen from the
    // origin give 3 + 4 = 7.
    float distance = 0;
    const float* from = a->corridor.getPos();
    for (int i = 0; i < count; ++i) {
        const float* corner = &n.corners_[size_t(i) * 3];
        distance += dtVdist(from, corner);
        from = corner;
    }
    return distance;
}

// Below 0.01 m/s on the ground the direction means little, so the heading stays. Yaw 0 faces +Z,
// and a velocity along +X gives 90 degrees. At 120 degrees per second a step of 0.02 s turns at
// most 2.4. The rotation set has no pitch or roll.
void NavMeshAgent::turnTowardsVelocity(float dt) {
    const vec3 v = velocity();
    if (v.x * v.x + v.z * v.z < 1e-4f) return;
    const float current = object().eulerAngles().y;
    const float target = glm::degrees(std::atan2(v.x, v.z));
    const float turn = std::clamp(math::deltaAngle(current, target), -angularSpeed * dt, angularSpeed * dt);
    if (turn != 0) object().setRotation(math::fromEuler(vec3(0, current + turn, 0)));
}

void NavMeshAgent::reflect(Reflector<NavMeshAgent>& r) {
    r.field("speed", &NavMeshAgent::speed).field("acceleration", &NavMeshAgent::acceleration);
    r.field("angularSpeed", &NavMeshAgent::angularSpeed).field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    r.field("autoBraking", &NavMeshAgent::autoBraking).field("updateRotation", &NavMeshAgent::updateRotation);
    r.field("isStopped", &NavMeshAgent::isStopped);
    r.field("radius", &NavMeshAgent::radius).field("height", &NavMeshAgent::height);
    r.field("baseOffset", &NavMeshAgent::baseOffset);
    r.op("resetPath", &NavMeshAgent::resetPath);
}
ORV_COMPONENT(NavMeshAgent);

}  // namespace orv
