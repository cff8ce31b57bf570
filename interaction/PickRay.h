#pragma once
// The interaction ray on the object "PickRay", which looks where the player
// looks. Every frame it finds what the view rests on, shows the interact
// button and the item label, and serves the player's interact and drop
// requests. The player holds one item at most: holding an item means its
// hand slot (its model in the hand, a child of the view) is active. A loose
// item is an object with a collider and the item's pick-up tag; picking it
// up destroys it, dropping spawns the drop template, whose ItemSpawn frees
// the item of that number again. Loads and charges (the shotguns' shells,
// the crossbow's dart, the spray's bursts) are kept here, not on the items.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"

namespace orv {

class ChargingAnimHold;
class Days;
class EnemyController;
class FallingHolder;
class HandlePuzzles;
class HoldUI_Gascan;
class HoldUI_Winch;
class PlayerStatus;
struct ItemKind;  // a row of the item table

// Every hand slot, in the order of the item numbers; the two traps last.
#define ORV_PICKRAY_HAND_SLOTS(X)                                                                                     \
    X(H_CR) X(H_CP) X(H_BA) X(H_GAS) X(H_BS) X(H_BO) X(H_WH) X(H_CB) X(H_CK) X(H_CC) X(H_CO) X(H_BATON) X(H_EK)      \
    X(H_HA) X(H_PK) X(H_MK) X(H_CW1) X(H_CW2) X(H_MEAT) X(H_ME) X(H_SPRAY) X(H_PL) X(H_PLAYK) X(H_RC) X(H_DATA)     \
    X(H_RPK) X(H_SK) X(H_SD) X(H_SG) X(H_DSH) X(H_PS1) X(H_PS2) X(H_PS3) X(H_SP) X(H_SPK) X(H_SPIDERK) X(H_PP1)     \
    X(H_PP2) X(H_PP3) X(H_PP4) X(H_TE) X(H_TM) X(H_EP) X(H_WK) X(H_VAS) X(H_VAS2) X(H_VAS3) X(H_WC) X(H_WS) X(H_WR) \
    X(H_FT) X(H_PTRAP)

class PickRay : public Component {
public:
    using Sound = std::shared_ptr<AudioClip> PickRay::*;

#define ORV_PICKRAY_SLOT_FIELD(slot) Ref<SceneObject> slot;
    ORV_PICKRAY_HAND_SLOTS(ORV_PICKRAY_SLOT_FIELD)
#undef ORV_PICKRAY_SLOT_FIELD
    Ref<SceneObject> H_TD;  // the dart on the crossbow, shown while it is loaded
    Ref<SceneObject> ChargedCrossbow, UnchargedCrossbow;

    // Tuning.
    float RaycastDis = 5;
    float RaycastCheckItemDis = 1;
    std::vector<std::string> LayersIncluded;  // layer names of the interaction ray
    float DropForceItem = 5;                  // pushes a dropped trap down
    Ref<SceneObject> DropP, DropPPlank, DropPFreezeTrap;
    Template ItemDrop, O_FT, O_PTRAP;
    Ref<SceneObject> MoreAmmo1, MoreAmmo2;  // revealed when a shotgun is picked up

    // State.
    bool buttonClicked = false;   // interact request
    bool buttonClicked2 = false;  // drop request
    bool CanDropDis = true;       // nothing is within RaycastCheckItemDis in front
    int AmmoAmount = 1;           // double barrel shells, 0..2
    bool LoadedGun = false;       // single barrel
    bool IsCharged = false;       // crossbow
    int SprayLeft = 6;
    int ChargePoints = 0;  // baton
    bool MeatPlaced = false;
    bool TookMelon = false;
    bool IsCloseRemote = false;

    // On-screen objects.
    Ref<SceneObject> Ring, Drop1;
    Ref<Text> T_HighlightItem, T_NeedShit;
    Ref<SceneObject> ShootCB1, ShootB1, ShootB2, AmmoCounterUI, AmmoUI1, AmmoUI2, SprayB, UseB;
    Ref<SceneObject> FuelTankButton, RotateWinchButton;
    Ref<HoldUI_Gascan> HGasUI;  // the fuel tank's hold button
    Ref<HoldUI_Winch> HWinchUI;  // the winch's hold button
    Ref<Text> Space, Shoot1, Shoot2, Shoot3, SprayShoot, Use;
    Ref<ParticleSystem> EffectSpray;  // the spray's cloud, with its audio source

    // The weapons (PickRayWeapons.cpp). Both shotguns shoot an instant ray
    // from RayShoot2 along its forward; the crossbow shoots a dart.
    Ref<SceneObject> RayShoot2;
    float Gun2RayDistance = 25;
    float ImpactS1 = 15, ImpactS2 = 25;  // impulses on a struck body: single, double barrel
    Ref<Animation> ShootHead;            // the view's kick, "shootGun"
    Template MuzzleFront;                // spawned at DropP
    Template Noisy1, Noisy2;             // the noise of a shot, for each house enemy
    Template BloodEffect, ImpactLord, ExplosionGas;
    std::shared_ptr<AudioClip> ImpactSound;  // where the double barrel hits
    bool IsPOWER = false;                    // every shot also explodes where it hits
    Ref<SceneObject> SpawnDart;
    Template DartShoot;
    float ShootSpeed = 12;
    std::shared_ptr<AudioClip> ShootCross;
    Ref<SceneObject> CM;  // CrowManage, the crow; found when a shot needs it

    // Sounds, one-shots on this object's audio source.
    std::shared_ptr<AudioClip> PickUp, PickUpSoft, PickUpKey, PickCross;
    std::shared_ptr<AudioClip> LoadGun, LoadPrepareGun, ReloadGun, LoadCross;
    // The use targets' sounds.
    std::shared_ptr<AudioClip> UsedKey, LockedSafe, LockedTrunk, PlaceS, CodeVerify, DragSwitch, UnlockDoor,
        AttemptOpenDoor, Screw, FillSeedy, ClickRemote;

    // Collaborators. Those whose parts of the game are not built yet are
    // reached by their type names (see player/Collaborators.h). They live
    // outside the player, as do the extra shells (MoreAmmo1, MoreAmmo2): left
    // unset, each is found in the scene when this starts.
    Ref<PlayerStatus> PS;
    Ref<orv::FallingHolder> FallingHolder;  // the player's falls
    Ref<SceneObject> WJ;                    // the window jump (WindowJumping)
    Ref<HandlePuzzles> HP;                  // the puzzle state the use targets read and change
    Ref<ChargingAnimHold> CAH;              // the coil that charges the baton
    Ref<orv::Days> Days_;                   // the painting frame gives the extra day
    Ref<SceneObject> WC;                    // WeightController: the weight hooks, the hatch
    Ref<EnemyController> EnemyControl;      // holds Grandpa's own shotgun

    void InteractAttempt();
    void DropAttempt();
    void RemoteAttempt();  // the remote control's own button
    void ShootAttemptSingle();
    void ShootAttemptDouble();
    void DartAttempt();
    void AttemptSpray();
    void HandleButtonClick() { buttonClicked = true; }
    void HandleButtonClick1() { buttonClicked2 = true; }
    void CheckItemDropping();
    void DeathAction();
    void PickBaton();
    void FellObjectBackyard();
    void TurnOffItemTexts();
    void StopSetOfTexts();
    void ShowMessage(const std::string& message);

    void start() override;
    void update() override;

    static void reflect(Reflector<PickRay>& r);

private:
    bool blocked() const;  // landing, window-jumping or jumpscared
    bool falling() const;
    bool canInteract() const;
    bool canDrop() const;
    void weaponButtons();
    void buttonLabels();
    bool dispatch(SceneObject& hit);
    bool useTargets(SceneObject& hit);
    bool holdTargets(SceneObject& hit);
    void useTarget(bool has, const std::function<void()>& act, const char* refusal, Sound refusalSound = nullptr);
    void close();
    void consume(Ref<SceneObject> PickRay::*slot);
    bool ownAudioSilent() const;
    void pickUp(const ItemKind& kind, SceneObject& hit);
    void loadDart(SceneObject& dart);
    void loadShotgun(SceneObject& ammo);
    void resetLook();
    void showLabel(const std::string& name);
    void spawnDrop(int number, const SceneObject* at);
    void dropTrap(const Template& trap);
    // Where a drop from `at` starts: short of anything solid between the view and it.
    vec3 dropPoint(const SceneObject& at) const;
    void play(const std::shared_ptr<AudioClip>& clip);
    bool weaponsHeldBack() const;
    void fireKey();
    void shotgunShot(bool doubleBarrel);
    void shotHits(SceneObject& hit, vec3 point, bool doubleBarrel);
    void enemyHits(SceneObject& hit, vec3 point);
    void spawnEffect(const Template& t, vec3 point, quat rotation);

    LayerMask interactionLayers_ = 0;
};

}  // namespace orv
