#pragma once
// Walks its object over the navigation mesh to a destination, steering around
// other agents. The navigation service moves every agent in the physics step
// (after the components' fixedUpdate), so a decision made in fixedUpdate reads
// the state of the previous step and takes effect in this one.
//
// The path is searched during the next step: until then pathPending is true
// and remainingDistance is unknown (infinity). Arrival, remainingDistance <=
// stoppingDistance, ends the movement but keeps the path: an agent pushed off
// its spot walks back. With autoBraking it slows down to stop on the spot and
// its velocity drops to zero there; without, it runs at full speed and then
// coasts to a stop with its acceleration (the crowd's steering still eases in
// over the last two radii before the end of the path).
#include <limits>

#include "engine/core/Component.h"

namespace orv {

class NavigationWorld;

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;         // metres per second
    float acceleration = 8;     // metres per second squared
    float angularSpeed = 120;   // degrees per second, when updateRotation
    float stoppingDistance = 0;
    bool autoBraking = true;
    bool updateRotation = true;
    bool isStopped = false;     // halts on the path, keeping it
    float radius = 0.3f, height = 1.8f;  // for avoiding other agents
    float baseOffset = 0;       // the object's origin above the mesh

    // Looks for a path to the mesh point nearest `target`. False when this
    // agent is not on the mesh or there is no mesh near the target.
    bool setDestination(vec3 target);
    vec3 destination() const { return destination_; }  // on the mesh
    void resetPath();
    // Moves the agent onto the mesh at `position` (nearest point), clearing
    // its path. False when there is no mesh near it. Moving the object by hand
    // does the same (turning it does not).
    bool warp(vec3 position);

    bool isOnNavMesh() const;
    bool hasPath() const;
    bool pathPending() const;
    // Along the path; infinity while pending, 0 without a destination.
    float remainingDistance() const;
    vec3 velocity() const;
    void setVelocity(vec3 v);  // replaces the current velocity; steering goes on from it
    vec3 nextPosition() const;  // the simulated position (with baseOffset)
    // Seconds since the agent, on its way (a path, a speed, not stopped, not
    // arrived), last got half a metre nearer along its path: long when
    // another agent in a narrow place holds it up; 0 while it waits.
    float stalledTime() const { return stalled_; }

    void onEnable() override;
    void onDisable() override;
    static void reflect(Reflector<NavMeshAgent>& r);

private:
    friend class NavigationWorld;
    NavigationWorld* nav() const;
    // Steps of the service: before the crowd moves, and after.
    void prepareStep(NavigationWorld& nav);
    void finishStep(NavigationWorld& nav, float dt);
    float measureRemaining(NavigationWorld& nav);
    void turnTowardsVelocity(float dt);
    void measureHeadway(float dt);

    int crowdIndex_ = -1;  // -1: not in the crowd
    bool hasDestination_ = false;
    vec3 destination_{0};
    float remaining_ = 0;
    bool arrived_ = false;
    vec3 placedAt_{0};  // where the agent last put its object
    float stalled_ = 0;
    float nearest_ = 0;  // the remaining distance when it last got nearer
};

}  // namespace orv
