#pragma once
// The big spider of the attic's corner. A player who walks into its area is
// held as in a web while it walks up and stings them to death; meat on its
// plate keeps it busy eating for a while; killing it makes the house enemies
// angry for good.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace orv {

class EnemyController;
class PlayerStatus;
class ScreenEffects;

class AtticSpider : public Component {
public:
    float WalkSpeed = 2;
    vec3 MeatPos{-4.67f, 0, 38.9f};
    Ref<SceneObject> PlayerP;
    Ref<orv::PlayerStatus> PlayerStatus_;
    Ref<orv::Animator> Animator_;  // states "Walk", "idle", "attack", "die"
    Ref<SceneObject> Footsteps;     // active while it walks
    vec3 StartPos{0};               // where it stands when it starts
    float DistanceDet = 0.5f;
    bool MeatGoes = false, CloseToMeat = false;
    Ref<SceneObject> MeatPlate;     // the meat on the plate
    float EatingTime = 8;
    Ref<orv::ScreenEffects> ScreenEffects_;
    Ref<AudioSource> HissNoise;
    std::shared_ptr<AudioClip> Aggro, Die, Sting;
    bool IsTargetingPlayer = false, IsKilling = false, isEating = false, KillingProcess = false, Died = false;
    Ref<orv::EnemyController> EC;
    Ref<SceneObject> TH;  // the teddy hunt: its AlwaysAngry1 and AlwaysAngry2
    Ref<SceneObject> Blood;

    void GetMad();
    void MeatIsThere();
    void Dies();
    Sequence StingPlayer();
    Sequence Eating();
    Sequence DieProcess();

    void start() override;
    void update() override;
    void onTriggerStay(Collider& other) override;

    static void reflect(Reflector<AtticSpider>& r);

private:
    void moveToward(vec3 point);
    void footsteps(bool on);
    void state(const char* name);
    void setInWeb(bool on);
    bool orvellaCounts() const;
    bool grandpaCounts() const;
    SceneObject* grandpa() const;
};

}  // namespace orv
