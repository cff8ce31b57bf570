#pragma once
// The robot's gun. Each Shoot (an event of the firing clip) sends one bullet
// from the gun's pivot toward its target; the bullet's ray grows by
// ShootSpeed a second until it hits. It kills the player (unless they are
// jumping through a window, falling, landing or being caught), knocks out a
// house enemy in the line, and pushes anything loose it hits. After killing
// the player the robot stands silent and is back at its spawn 23 s later.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace orv {

class AI_RobotEnemy;
class EnemyController;
class PlayerStatus;

class RobotShoot : public Component {
public:
    Template Smoke, SpawnImpact, Impactus, BloodEffect;
    Ref<SceneObject> Spawner, Spawner2;  // the two muzzles
    std::shared_ptr<AudioClip> ImpactS;
    Ref<AudioSource> Shot;
    Ref<SceneObject> Rotater, Target;
    float Distance = 0;
    float ShootSpeed = 60;
    bool Shooting = false;
    std::vector<std::string> Masks;  // layers of the bullet's ray
    Ref<EnemyController> EC;
    Ref<orv::PlayerStatus> Status;
    Ref<SceneObject> WJ;  // window jumping: IsJumping
    Ref<AI_RobotEnemy> AI;

    void Shoot();

    void update() override;

    static void reflect(Reflector<RobotShoot>& r);

private:
    bool playerCanDie(const SceneObject& player) const;
    void killPlayer(vec3 at);
    void spawn(const Template& t, vec3 at);
    Sequence BackToSpawn();
};

}  // namespace orv
