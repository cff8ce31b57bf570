#pragma once
// The lives of the house enemies across a day, on the object "EnemyController":
// which of them take part, where one is placed when it spawns (on a floor the
// player is not on), how it is knocked out (a ragdoll or a frozen doll takes
// its place and a message says how long it is gone), when it comes back, and
// how both are put away before a new day. Grandpa's fields are here for the
// scene; his operations arrive with his AI.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"

namespace orv {

class Escapes;

class AI_Orvella;
class EnemyFootstep;
class HE_Spawn;
class SaunaDeath;

class EnemyController : public Component {
public:
    Ref<SceneObject> Orvella, Grandpa;
    Ref<Escapes> ES;  // told of every knock-out; the scene's when unset
    Ref<SceneObject> OrvellaStuff, GrandpaStuff;  // switched off when that enemy does not take part
    Ref<SceneObject> Pos1Orvella, Pos2Orvella, Pos3Orvella, Pos4Orvella;
    Ref<SceneObject> Pos1Grandpa, Pos2Grandpa, Pos3Grandpa, Pos4Grandpa;
    Ref<HE_Spawn> SpawnCheck;  // the player's floor

    bool OrvellaKilled = false, GrandpaKilled = false;  // knocked out, coming back by the timer
    float TimerOrvellaRecover = 0, TimerGrandpaRecover = 0;
    float MaxTimerRecoverOrvella = 60, MaxTimerRecoverGrandpa = 60;  // set at each knock-out
    Ref<Text> OrvellaGoneText, GrandpaGoneText;

    Ref<SceneObject> RagdollPSOrvella, RagdollPSGrandpa, RagdollPSGrandpaBed;  // where a doll is put
    Template RagdollOrvella, RagdollGrandpa, OrvellaFreezeDoll, GrandpaFreezeDoll;
    Template N1, N2;  // spawned with Orvella's / Grandpa's doll

    Ref<SceneObject> GrandpaBed;  // Grandpa asleep in his bed
    Ref<SceneObject> ShotgunGrandpa, ShotgunGrandpaBed, CanePBed;
    float TimerInBed = 0;
    float MaxBedSleep = 30;

    Ref<EnemyFootstep> EF1, EF2;
    Ref<SaunaDeath> SDeath;  // the sauna: who is in it, and its door's navigation obstacle

    void SpawnOrvella();
    void OrvellaDeath();        // a dart, the poison, the car, the sauna: short time
    void OrvellaFrozeDeath();   // a freeze shot: short time, a frozen doll
    void OrvellaDeathS();       // a shot, the robot, the gas: long time
    void EnemyRearrange();
    void MurderNoise1();        // Orvella's noise objects
    void MurderNoise2();        // Grandpa's noise objects
    void NavOBSDisable();       // the sauna doorway back on the navigation mesh

    void start() override;
    void update() override;

    static void reflect(Reflector<EnemyController>& r);

private:
    enum class Timing { Short, Long };
    AI_Orvella* orvellaAI() const;
    void knockOutOrvella(const Template& doll, Timing timing);
    void murderNoise(const char* tag);
};

// The controller of the scene: the object "EnemyController", when there is one.
EnemyController* findEnemyController(Scene& scene);

}  // namespace orv
