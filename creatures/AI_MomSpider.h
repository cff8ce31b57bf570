#pragma once
// The mom spider of the spider cellar. She shows up the first time the
// player walks into the caves, runs to one of two points, then patrols her
// waypoints; her eyes start a chase, and next to a player she sees she eats
// them (a day lost). Weapons, spray, freeze shots, poison and gas stun her
// for the length of her stun clip. At Impossible every chase she gives up
// ends in three webs laid behind her. During the teddy hunt she is angry and
// runs at the player without needing to see them.
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/HeadLookAt.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Material.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"

namespace orv {

class BGManager;
class Enter_SC;
class Eyes_MomSpider;
class PlayerStatus;
class ScreenEffects;

class AI_MomSpider : public Component {
public:
    float Walk_Speed = 3;
    float Run_Speed = 5;   // replaced by the difficulty
    float Run_Anim = 1.2f;  // replaced by the difficulty
    Ref<NavMeshAgent> Agent;
    vec3 CurrentTarget{0};
    int CurrentWaypoint = 0;
    std::vector<Ref<SceneObject>> Waypoints;  // at least two
    int WaypointNumb = 0;
    Ref<SceneObject> Player;
    bool RunningToPoint = false, IsWalking = false, IsIdle = false, IsChasing = false;
    bool IsHit = false, IsEating = false, IsAngry = false;
    float TimerMaxNewNav = 5;
    float TimerChoosing = 0;
    float DistanceFromNav = 2;
    bool PlayerClose = false;  // the player is in her own trigger volume
    Ref<SceneObject> Run1, Run2;
    Ref<Enter_SC> SC;
    bool CapableOfWebs = false;
    Template Web;
    Ref<SceneObject> WebSpawnP;
    bool WebPregnant = false;
    float TimerAddWeb = 0, TimerMaxWeb = 0;  // seconds since the chase ended; webs laid (0, 1, 2)
    Ref<Animation> Anim;  // the clips "WalkAnim", "Idle", "Stunned", "EatPlayer"
    Ref<Eyes_MomSpider> Eyes;
    Ref<HeadLookAt> BC;
    Ref<SceneObject> PlayerHead, PlayerHeadHand, LookAtP;
    Ref<orv::ScreenEffects> ScreenEffects_;
    Ref<BGManager> BG;
    Ref<AudioSource> HitScream, MomEat;
    std::shared_ptr<Material> Mom;
    std::shared_ptr<Texture> MomNormal, MomAngry, MomNormalNM, MomAngryNM;
    Ref<SceneObject> TH;  // the teddy hunt: its AlreadyHunted makes her look angry
    Ref<SceneObject> NewNav;
    Ref<orv::PlayerStatus> PlayerStatus_;

    void ChaseAction();
    void StopChase();
    void HitMom();
    void MomCaughtPlayer();
    void ChooseWaypoint();
    void AddNewNav();
    Sequence EatTimer();
    Sequence StunTimer();

    void start() override;
    void update() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(Reflector<AI_MomSpider>& r);

private:
    bool playerInCellar() const;
    bool playerHidden() const;
    void catching();
    void texture();
    void webs(float dt);
    void stateStep(float dt);
    void chaseStep(float dt);
    void backToPatrol();
    void layWeb();
    void setSpeed(float speed);
    void setDestination(vec3 target);
    void crossFade(const char* clip, float speed = 1);
    void setChaseMusic(bool on);
    bool screamSeeActive() const;

    vec3 requestedTarget_{0};
};

}  // namespace orv
