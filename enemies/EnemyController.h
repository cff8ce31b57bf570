#pragma once
// The lives of the house enemies across a day, on the object "EnemyController":
// which of them take part, where one is placed when it spawns (on a floor the
// player is not on), how it is knocked out (a ragdoll or a frozen doll takes
// its place and a message says how long it is gone), when it comes back, and
// how both are put away before a new day, and Grandpa's naps on his sofa.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"

namespace orv {

class Escapes;

class AI_Orvella;
class EnemyFootstep;
class HE_Spawn;
class SaunaDeath;
class TeddyHunt;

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
    Ref<TeddyHunt> TH;  // a knock-out ends that enemy's fury for good; the scene's when unset
    Ref<SaunaDeath> SDeath;  // the sauna: who is in it, and its door's navigation obstacle

    // The mom spider's bodies: hanging in the house, crawling, frozen, and
    // the spider of the cellar.
    Ref<SceneObject> MomCrawl, MomBody, MomSpider, MomFullBody, DollFreezeMom, SpiderKey, MomPutDownSound;
    Ref<SceneObject> ActivateTriggers, PositionSpawnMom, MomSpiderPosSend;
    bool PutDownMom = false, MomKilled = false;

    void SpawnOrvella();
    void OrvellaDeath();        // a dart, the poison, the car, the sauna: short time
    void OrvellaFrozeDeath();   // a freeze shot: short time, a frozen doll
    void OrvellaDeathS();       // a shot, the robot, the gas: long time
    void SpawnGrandpa();
    void GrandpaDeath();        // as Orvella's
    void GrandpaFrozeDeath();
    void GrandpaDeathS();
    void GrandpaDeathSBed();    // shot asleep: his ragdoll lies on his sofa
    void GrandpaySleep();       // he lies down for MaxBedSleep seconds
    void EnemyRearrange();
    void MurderNoise1();        // Orvella's noise objects
    void MurderNoise2();        // Grandpa's noise objects
    void NavOBSDisable();       // the sauna doorway back on the navigation mesh

    // The mom's hooks: the morning after her body was put down she crawls
    // off at once; the player walking up to it sets her crawling; a shot
    // kills her, a freeze shot leaves her frozen and drops the spider key;
    // the book frees her hanging body.
    void CrawlFaster();
    void StartCrawlingMom();
    void MomShoot();
    void MomFroze();
    Sequence MomFrozeTimer();
    void MomFreed();

    void start() override;
    void update() override;

    static void reflect(Reflector<EnemyController>& r);

private:
    enum class Timing { Short, Long };
    // What the controller holds of one enemy.
    struct Enemy {
        Ref<SceneObject>& object;
        const Ref<SceneObject>* points[4];
        bool& killed;
        float& timerRecover;
        float& maxRecover;
        Ref<Text>& goneText;
        const Template& fallNoise;  // heard by the other enemy
        Ref<EnemyFootstep>& steps;
        const char* noiseTag;  // the noises it hears
        const char* name;
    };
    Enemy orvella();
    Enemy grandpa();
    AI_Orvella* orvellaAI() const;
    AI_Orvella* grandpaAI() const;
    TeddyHunt* teddyHunt();
    void spawn(const Enemy& enemy);
    void knockOut(const Enemy& enemy, const Template& doll, const SceneObject* at, Timing timing);
    void recover(const Enemy& enemy, float dt);
    void nap(float dt);
    void murderNoise(const char* tag);
    void putMomAway();
};

// The controller of the scene: the object "EnemyController", when there is one.
EnemyController* findEnemyController(Scene& scene);

}  // namespace orv
