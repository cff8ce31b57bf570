#pragma once
// The day cycle of the game scene. When the scene starts it applies the
// difficulty, dark, nightmare, arachnophobia and flashlight options to the
// house and runs the day sequence: a wait, the day caption, the wake-up in
// bed, then the player is free. Every death of the player ends in StartNew,
// which starts the next day (resetting the house and the player) or, on the
// last day, ends the game. There are five days, six with the extra day.
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Material.h"
#include "engine/core/MeshRenderer.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"

namespace orv {

class BGManager;
class EnemyController;
class Exit_SC;
class Furniture;
class PickRay;
class ScreenEffects;

// The 37 openables closed at every new day, in the order they are closed.
#define ORV_DAYS_OPENABLES(X)                                                                            \
    X(Drawer1) X(Drawer2) X(Drawer3) X(Drawer4) X(Drawer5) X(Drawer6) X(Drawer7) X(Drawer8) X(Closet1)   \
    X(Closet2) X(Closet3) X(Door1) X(Door2) X(Door3) X(Door4) X(Door5) X(Door6) X(Door7) X(Door8) X(Door9) \
    X(Door10) X(Door11) X(Door12) X(Fridge) X(Cabinet1) X(Cabinet2) X(Cabinet3) X(Cabinet4) X(Cabinet5)  \
    X(Cabinet6) X(Dulap1) X(Dulap2) X(Dulap3) X(Dulap4) X(Locker) X(Playhouse) X(OldCabinet)

class Days : public Component {
public:
    // Day state. CurrentDay holds a whole number: 0 before the first day, then 1..6.
    float CurrentDay = 0;
    bool ExtraDay = false;  // earned by a puzzle; the day cycle only reads it
    bool BeganDay = false;  // a caption is fading in
    float ValueFade = 0;    // the captions' alpha

    // Captions (texts or images) and the black screen.
    Ref<Graphic> Text_Day1, Text_Day2, Text_Day3, Text_Day4, Text_Day5, Text_Day5Final, Text_Day6;
    Ref<AudioSource> AudioHold;
    std::shared_ptr<AudioClip> DayTextPopup;
    Ref<Image> BlackScreen;

    // Wake-up. The bed rig is the parent object of PlayerBedAnim.
    Ref<Animation> PlayerBedAnim;
    Ref<SceneObject> BedNoise, Player, CamN, ShakeCam, GroundC, PositionPlayerBack, UIElements, PauseManager, Texts;
    Ref<PickRay> RayPick;  // its hint line carries the day-2 thought

    // Per-day decoration.
    Ref<SceneObject> Day4Blood, BedBlood, NMStuff2, FlashActiv;

    // Music and sound.
    Ref<AudioSource> HuntSource, SeeEnemy, IGSource, OutSource;
    std::shared_ptr<AudioClip> HuntClassic, HuntDefault, HuntDefaultNM, HuntAlt2, HuntAlt3, HuntAlt2NM, HuntAlt3NM;
    std::shared_ptr<AudioClip> OutNM, SeeNM, BGNM;
    Ref<ParticleSystem> PepperEffect;

    // Options applied at start.
    Ref<SceneObject> SpiderAtticSpray, SpiderMomSpray, SpiderWall_, SpiderWebs;
    Ref<SkinnedMeshRenderer> SpiderAtticSMR, SpiderMomSMR;
    Ref<SceneObject> Codes, Batteries, NormalLock, ExtremeLock, HardLock, EasyFeature, NormalFeature, ExtremeFeature,
        ImpossibleFeature, NoiseTRN;
    Ref<SceneObject> NMStuff, OldWater;
    std::shared_ptr<Material> Normal, NM;  // the skies

    // Collaborators.
    Ref<BGManager> BGManager_;
    Ref<ScreenEffects> ScreenEffects_;
    Ref<EnemyController> EC;  // the object "EnemyController" when the scene leaves it empty
    Ref<Furniture> Furni;     // the house's furniture when the scene leaves it empty
    Ref<Exit_SC> Exit_SC_;    // a way out of the spider cellar; the house's first when the scene leaves it empty
    Ref<NavMeshObstacle> ObstacleSauna;
    Ref<SceneObject> BCam1, BCam2, BCam3;

#define ORV_DAYS_FIELD(name) Ref<SceneObject> name;
    ORV_DAYS_OPENABLES(ORV_DAYS_FIELD)
#undef ORV_DAYS_FIELD

    // 5, or 6 with the extra day.
    float lastDay() const { return ExtraDay ? 6.0f : 5.0f; }

    void StartDays();
    void StartNew();
    void DoorsClose();
    void NoiseObjectsKilled();
    void KillRagdolls();
    void CamFOVReset();
    void DisableCaught();

    void start() override;
    void update() override;  // the caption fade

    static void reflect(Reflector<Days>& r);

private:
    Sequence DayTimer();
    void newDayReset();
    void freePlayer(int day);
    Graphic* captionOf(int day) const;
    SceneObject* bedRig() const;
    void standPlayerUp();
    void spawnEnemies(int day);
    void spawnGrandpa();
    void applyArachnophobia();
    void findSpiders();
    void applyDifficulty();
    void applyLook();
    void applyFlashlight();
    void gameOver();

    // The player's standing pose as the scene built it, taken at start; each
    // new day puts the body and the view back to it (a crouch, a fall or the
    // look at a killer may have changed them).
    struct StandingPose {
        vec3 groundCheck{0}, cameraHolder{0}, center{0}, camera{0};
        quat cameraHolderRotation{1, 0, 0, 0}, cameraRotation{1, 0, 0, 0};
        float height = 0;
    } standing_;

    // From a day sequence's start until it frees the player, and for good
    // once the game is over: no other day begins meanwhile.
    bool dayUnderway_ = false;
    bool gameIsOver_ = false;
};

}  // namespace orv
