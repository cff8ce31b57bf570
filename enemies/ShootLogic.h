#pragma once
// Grandpa's shotgun. While he shoots (his AI's IsShooting) his upper body
// turns to the player; the moment of his "shootGun" clip that pulls the
// trigger calls Shoot(). The shot is a ray that grows from the muzzle toward
// the player at ShootSpeed and ends at the first thing it meets: the player
// dies of it (the day is lost), Orvella is knocked out, anything else takes
// the impact.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace orv {

class AudioSource;
class AI_Grandpa;
class EnemyController;
class PlayerStatus;
class Rigidbody;
class WindowJumping;

class ShootLogic : public Component {
public:
    bool Shooting = false;  // a shot is travelling
    float Distance = 0;     // its reach now
    float ShootSpeed = 60;  // metres a second
    Ref<SceneObject> Rotater, Target;  // the shot leaves Rotater aimed at Target
    Ref<SceneObject> Spawner;           // the muzzle, where the smoke comes out
    Template Smoke, SpawnImpact, Impactus, BloodEffect;
    std::shared_ptr<AudioClip> ImpactS;
    Ref<AudioSource> Shot;
    Ref<SceneObject> SpineGrandpa;  // turns to the player while he shoots
    Ref<SceneObject> Player;
    Ref<EnemyController> EC;
    Ref<orv::PlayerStatus> Status;
    Ref<WindowJumping> WJ;

    void Shoot();

    void update() override;

    static void reflect(Reflector<ShootLogic>& r);

private:
    void turnSpine(float dt);
    void travel(float dt);
    void hit(SceneObject& what, vec3 point, Rigidbody* body);
    bool playerOutOfReach() const;
    void spawnAt(const Template& effect, vec3 point);
    AI_Grandpa* grandpa() const;
};

}  // namespace orv
