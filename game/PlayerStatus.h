#pragma once
// The player's status, on the object "PlayerManage". It runs the capture and
// death variants (a house enemy's catch, a catch in a bed, a knock-out, an
// ordinary death, the mom spider's), each of which stops the player, turns
// the camera to the killer where there is one, fades to black and asks the
// day cycle for the next day; and it holds the hiding and location flags
// that the hiding places set and the enemies read.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"

namespace orv {

class BedHide;
class CarHide;
class ClosetUnhid;
class CoffinHide;
class Days;
class Escapes;
class EnemyController;
class ScreenEffects;
class TeddyHunt;

class PlayerStatus : public Component {
public:
    bool IsJumpscared = false;  // a capture is under way: item, door, hiding and trap input is ignored
    bool Killed = false;        // a death is under way: no other death variant runs
    bool LookAtSpider = false, LookAtOrvella = false, LookAtGrandpa = false;
    bool HidingFromMom = false, HidingUnderThings = false, HidingInClosets = false, HidingFromHouseEnemy = false;
    bool HasTeddy = false;  // follows the active state of TeddyHand
    bool InCoffinBackyard = false, InCoffinAttic = false;
    bool InBed1 = false, InBed2 = false, InBed3 = false;
    bool InCar = false;

    float MaxFOV = 50;       // degrees: the view narrows to this while looking at an enemy
    float SpeedFOVFade = 4;  // degrees a second

    Ref<SceneObject> Player;
    Ref<Days> Days_;
    Ref<SceneObject> UIMain, TextUI, PauseSet, MomPlayer, TeddyHand, E1, E2;
    Ref<Image> BlackScreen;
    Template RagdollPlayer;
    Ref<SceneObject> SpawnRagdollPos, SpawnRagdollPos2;
    std::shared_ptr<AudioClip> SoundHurt;
    // What the camera turns to; Orvella's is her head when the scene leaves it empty.
    Ref<SceneObject> OrvellaPLook, GrandpaPLook, SpiderPLook;
    Ref<SceneObject> CameraPivot;
    Ref<Camera> PlayerCam;
    Ref<ScreenEffects> ScreenEffects_;
    Ref<SceneObject> Orvella, Grandpa;  // the enemies; the controller's when the scene leaves them empty
    Ref<EnemyController> EC;            // the object "EnemyController" when the scene leaves it empty
    // The hiding places a death resets; by their names when the scene leaves them empty.
    Ref<BedHide> BedHide1, BedHide2, BedHide3;
    Ref<orv::CarHide> CarHide_;
    Ref<CoffinHide> CoffinHide1, CoffinHide2;  // the attic's and the backyard's
    Ref<ClosetUnhid> CUnh1, CUnh2, CUnh3, CUnh4;
    Ref<Escapes> Escapedo;  // told of every death; the scene's when unset
    Ref<TeddyHunt> TH;      // a death ends every fury for good; the scene's when unset

    void OrvellaCaughtYou();
    void GrandpaCaughtYou();
    void OrvellaCaughtYouBed();
    void GrandpaCaughtYouBed();
    void KnockDeath();
    void NormalDeath();
    void MomDeath();
    void PlayerGettingStopped();
    void DamageFeet();
    void DamageSpider();

    void start() override;
    void update() override;  // looks at the killer

    static void reflect(Reflector<PlayerStatus>& r);

private:
    void caught(bool& lookAt);
    void bedCaught(bool& lookAt, double firstWait);
    void death(const Ref<SceneObject>& ragdollAt);
    void showFallenBody(SceneObject& body);
    void clearPlaces();
    void clearHiding();
    void clearHidingPlaces(bool inBedToo);
    void diedOnce();
    void endReset();
    void dropHeldItem();  // PickRay.DeathAction: the held item falls where the player was
    void turnTo(const SceneObject* target, float rate, bool narrowView);
    void showOverlay(Ref<Image> ScreenEffects::*overlay, bool shown);
    void setNormalSee(bool on);
    void enemiesStayAway();
    void stopEnemies();
    void furyEnds();

    Sequence DeathCount();
    Sequence BedDeathCount(double firstWait);
    Sequence MomDeathCount();
};

}  // namespace orv
