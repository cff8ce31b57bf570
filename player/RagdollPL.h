#pragma once
// The player's body that falls when the player dies (the player status spawns
// it where the player stood). It turns to face the enemy that caught the
// player, takes the blow at the neck, sounds when it first hits the floor and
// is removed 7 s later. Its own camera, on the head, is the dead player's
// view while the player object is hidden.
//
// It sits on the body part whose trigger collider hears the floor; its
// parent is the part the floor hit is recorded on.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

namespace orv {

class RagdollPL : public Component {
public:
    std::vector<std::shared_ptr<AudioClip>> Sounds;  // floor hits indoors
    std::shared_ptr<AudioClip> GrusFall;             // the hit on outdoor ground
    bool OnlyOnce = false;      // only the first hit sounds
    float TimesDropped = 0;     // 1 after the first counted hit
    bool Stopped = false;       // fell into water: no more sounds
    bool DestroyOnSound = false;
    bool WaterDes = false;
    bool LookCamVal = true;     // false 0.1 s after the body is spawned
    Ref<SceneObject> CameraPlayer;
    Ref<SceneObject> ManagerPL;      // "PlayerManage", looked up every frame
    Ref<SceneObject> RagdollParent;  // the whole ragdoll
    vec3 ImpactDirection{0, 0, -1};
    Ref<Rigidbody> NeckRigidbody;
    float NeckDrag = 1.5f;
    float OrvellaForce = 2, GrandpaForce = 5;

    static constexpr float Lifetime = 7;  // seconds after the look settles

    void LookAt(const SceneObject& target);
    void PlayRandomSound();

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<RagdollPL>& r);

private:
    SceneObject& whole();
    void hitTheGround(const std::shared_ptr<AudioClip>& sound, bool creakingFloor);
    void playOnce(const std::shared_ptr<AudioClip>& clip);
    Sequence Remove();
};

}  // namespace orv
