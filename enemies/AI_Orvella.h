#pragma once
// Orvella, the old woman who hunts the player through the house. Every
// physics step she decides whether she patrols between her waypoints, stands
// idle, runs to a noise, searches, or chases the player; on the way she works
// on the doors in front of her, lays a bear trap after a fruitless search,
// pulls the player out of the hiding places she saw them enter, and catches
// the player. Grandpa's AI runs this same machine with his own additions.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/HeadLookAt.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"

namespace orv {

class CarHide;
class CoffinHide;

class BGManager;
class EnemyController;
class Eyes_Orvella;
class Furniture;
class Paused;
class PlayerStatus;
class SaunaDeath;
class ScreenEffects;
class WindowJumping;

class AI_Orvella : public Component {
public:
    // References, set by the scene.
    Ref<AI_Orvella> Ally;  // the other house enemy: read for CaughtPlayer, stopped when she catches
    Ref<Animation> Anim;
    std::shared_ptr<AnimationClip> Idle, WalkAnim, Search, JumpscarePlayer, UnderBed;
    std::shared_ptr<AnimationClip> Tranquilized, Pepper, Frozen;  // the weapon reactions' clips
    Ref<AudioSource> JumpscareHit, JumpscareHitNM, JumpscareBed, HitSound;
    Ref<AudioSource> OrvellaVoiceSource;
    std::vector<std::shared_ptr<AudioClip>> VoiceLinesEnemy;
    Ref<AudioSource> FootstepS;  // muted while she works on a door
    Ref<NavMeshAgent> Agent;
    std::vector<Ref<SceneObject>> Waypoints;  // at least two
    Ref<SceneObject> Player, PlayerHead;
    Ref<HeadLookAt> BC;  // turns her head to PlayerHead while her eyes follow the player
    Ref<orv::PlayerStatus> PlayerStatus_;
    Ref<WindowJumping> WJ;  // no catch while the player climbs through the window
    Ref<Furniture> Furni;  // CleanUp after each finished search: she tidies the house
    Ref<Eyes_Orvella> EnemyVision;
    Ref<SceneObject> SaunaPoint, SaunaPoint2;
    Ref<SaunaDeath> Sdeath;  // the sauna's inner volume: barred, heated, she is in
    Ref<SceneObject> EyeLock, SensorSprayKill;  // shown while she is blind
    Ref<SceneObject> OpenDoorRay, RayCheckP;    // the rays' origin; RayCheckP aims the player ray
    Ref<BGManager> MusicBG;                     // OrvellaHunting: the chase music
    Ref<orv::ScreenEffects> ScreenEffects_;     // NormalSee: the chase screen effect
    Template BearTrap, BearTrapNM;
    Ref<SceneObject> PointTrap;
    Ref<SceneObject> BedCam1, BedCam2, BedCam3;  // what she faces when the player lies in bed 1, 2, 3
    Ref<CoffinHide> CoffinHide1, CoffinHide2;     // the attic's and the backyard's coffin (by name when unset)
    Ref<CarHide> CarHide_;
    Ref<EnemyController> EC;                     // her spawner
    Ref<Paused> Pause;                           // its object, the pause button, hides at a catch

    // Tuning.
    float Walk_Speed = 3, Run_Speed = 5;
    float Walk_Anim = 1.1f, Run_Anim = 1.2f;
    float DistanceJumpscare = 1.5f;
    float DistanceFromNav = 2;
    float TimerMaxNewNav = 5;
    float MaxSearch = 5;
    float TimerMaxNoise = 0.1f;
    float DoorDistance = 4;
    float TimerMaxDoor = 2;
    float DistanceRayPL = 6;
    float MaxBedCaughtTimer = 2.5f;
    float TimerSaunaMax = 20;
    float TimerMaxTrap = 2;
    float TimerAfterSearchTrapMax = 6;
    std::string NoiseObjectTag = "noiseobject";
    bool TrapPregnant = true;

    // State.
    bool IsIdle = false, IsWalking = false, IsFollowingSound = false, IsSearching = false, IsChasing = false;
    bool IsAngry = false;
    bool CaughtPlayer = false;
    bool IsDying = false;
    bool PepperedEnemy = false, IsBlind = false;
    float BlindTimer = 0;
    bool IsOpeningDoor = false;
    float TimerDoorOpening = 0;
    float LockedDoorAttempts = 0;
    bool CanOpenClosets = false;
    bool UnSeenPlayer = false;
    vec3 PlayerPos{0};
    bool PlayerClose = false;
    bool PlayerTouchedRay = false;
    vec3 CurrentTarget{0};
    int CurrentWaypoint = 0, WaypointNumb = 0;
    Ref<SceneObject> NoiseObj;
    float TimerNearNoise = 0;
    float TimerChoosing = 0;
    float SearchTimer = 0;
    float TimerBedCaught = 0;
    bool NeedsToBirthTrap = false;
    float TimerAfterSearchTrap = 0;
    bool PlacingTrap = false;
    float TimerDropTrap = 0;
    std::vector<Ref<SceneObject>> traps;
    bool IsInSauna = false, SaunaLocked = false;
    float TimerInSauna = 0, TimerInDangerSauna = 0;

    void ChaseAction();
    void StopChase();
    void ChooseWaypoint();
    void SpeakEnemy();
    void LookAtThings(const SceneObject* ThatThing, float RotateSpeed);
    void MurderNoiseObjs();
    void ResetCertainTimer();
    void SensorPlayer();
    Sequence SmackTimer();  // the catch's blow: started by the catch
    void StopAI();
    void ResetAIDecision();

    // The weapons: pepper spray stuns her for 2.5 s and blinds her for 30 s
    // more; a dart or a freeze shot stuns her and then knocks her out
    // through the enemy controller, whose every knock-out calls DeadDisable.
    void PepperHit();
    Sequence PepperedTimer();
    void ShootDart();
    Sequence DartProcess();
    void FrozenEnemy();
    Sequence FreezeProcess();
    void DeadDisable();

    void start() override;
    void fixedUpdate() override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void reflect(Reflector<AI_Orvella>& r);

protected:
    // Where Grandpa's AI, which runs this same machine, does otherwise.
    virtual void caughtYou();                  // tells the player status who caught them
    virtual void caughtYouBed();
    virtual void knockOut(bool frozen);        // the controller's knock-out after a dart or a freeze
    virtual void ownSteps(float) {}            // after the blindness step
    virtual bool footstepsMuted() const { return IsOpeningDoor; }
    virtual void arrivedAtWaypoint();          // the end of a patrol: she stands idle
    virtual bool standsToShoot() const { return false; }  // neither moves nor catches meanwhile
    virtual void interrupted() {}              // a stop or the pepper spray cuts in
    virtual bool steamedInSauna() const;       // the heated sauna's steam is on her
    bool playerCatchable() const;
    bool standingStill() const;
    void crossFade(const std::shared_ptr<AnimationClip>& clip, float speed = 1);

private:
    void playerRay();
    void hearing();
    void trapWork(float dt);
    void blindness(float dt);
    void lockedInSauna(float dt);
    bool barredInSauna() const;
    void commonStop();
    void stun(const std::shared_ptr<AnimationClip>& clip);
    void activity(float dt);
    void giveWayWhenHeldUp();
    void chase(float dt);
    void animation();
    void catchByDistance();
    void jumpscareCatch();
    void bedCatch();
    void setAgentSpeed(float speed);
    void setDestination(vec3 target);
    void chaseEffects(bool on);
    const SceneObject* bedPointOrPlayer() const;
    float distanceToDestination() const;

    vec3 requestedTarget_{0};  // the last destination asked of the agent
};

}  // namespace orv
