#pragma once
// The guard robot of the extra traps. It patrols its waypoints on the
// navigation mesh and opens the plain doors in its way; when its camera sees
// the player within 10 units it stops, turns to them and fires a burst every
// 1.5 seconds while it sees them (the bullets are RobotShoot's). Out of sight
// for 4 seconds, it beeps and patrols again. A hit on its weak point
// ("RobotProtect") destroys it for good.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"

namespace orv {

class AI_RobotEnemy : public Component {
public:
    Ref<Camera> CameraView;
    float ViewRange = 100;  // squared: 10 units
    Ref<SceneObject> Player;
    bool IsChasing = false, Seeing = false;
    float TimerStopVision = 0;
    float MaxVisionConvinced = 4;
    Ref<AudioSource> Talk;
    std::vector<std::shared_ptr<AudioClip>> YappingClips;
    std::shared_ptr<AudioClip> BeepGo;
    std::vector<Ref<SceneObject>> Waypoints;  // at least two
    int WaypointNumb = 0, CurrentWaypoint = 0;
    vec3 CurrentTarget{0};
    float SquareMagnitude = 0;
    Template NoiseObjOrvella;
    std::vector<std::string> ExLayer;  // layers of the door ray
    Ref<SceneObject> OpenDoorRay;
    Ref<NavMeshAgent> Agent;
    Ref<Animation> Anim;
    std::shared_ptr<AnimationClip> Patrol, Shoot;
    float TimerShoot = 0, TimerStopShoot = 1.5f;
    Ref<SceneObject> Spawn;
    bool Dead = false;
    Ref<SceneObject> DeadNoise;
    Ref<SceneObject> PL;  // while it is inactive the robot stands still and is silent

    void ChooseWaypoint();
    void KillRobot();

    void start() override;
    void update() override;

    static void reflect(Reflector<AI_RobotEnemy>& r);

private:
    void chase(float dt);
    void patrol();
    void vision();
    void doors();
    void giveUp(float dt);
    void play(const std::shared_ptr<AnimationClip>& clip);
    bool playing(const std::shared_ptr<AnimationClip>& clip) const;

    vec3 requested_{0};  // the last destination asked of the agent
    bool hasRequest_ = false;
    float repathTimer_ = 0;  // how long it has stood without a path
};

}  // namespace orv
