/*
 * Casts a ray from the view in each unpaused update and turns what it meets into a label, a
 * pick-up, a loaded weapon or a used target. InteractAttempt and DropAttempt only latch a request
 * in buttonClicked or buttonClicked2; update acts on the drop first and then on the look. When
 * dispatch serves nothing, resetLook takes down the label and the ring and forgets the click. The
 * held item is whichever hand slot is active, so a pick-up first runs CheckItemDropping to empty
 * the hand.
 */
#include "interaction/PickRay.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "enemies/EnemyController.h"
#include "game/Days.h"
#include "game/ItemSpawn.h"
#include "game/Paused.h"
#include "game/PlayerStatus.h"
#include "game/Show.h"
#include "game/TextManager.h"
#include "interaction/ChargingAnimHold.h"
#include "interaction/HandlePuzzles.h"
#include "interaction/HoldUI_Gascan.h"
#include "interaction/HoldUI_Winch.h"
#include "player/Collaborators.h"
#include "player/FallingHolder.h"

namespace orv {

namespace {

using Slot = Ref<SceneObject> PickRay::*;
using Sound = PickRay::Sound;

// The dart's number on the ground. itemKinds skips 37, because a dart has no hand slot of its own.
constexpr int dartNumber = 37;
constexpr const char* alreadyLoaded = "It's already loaded";

}  // namespace

// One kind of item: its number on the ground (0: dropped as a placed trap),
// hand slot, pick-up tag, the name the label shows, its pick-up sound (none
// for the shotguns, which load instead) and the weight plate's hook.
struct ItemKind {
    int number;
    Slot slot;
    const char* tag;
    const char* name;
    Sound sound;
    // The operation pickUp calls on WeightController; null makes no call.
    const char* weightHook;
};

namespace {

using K = PickRay;

// Tags must be unique, with case respected, because kindOfTag returns the first match; label names
// may repeat, as the two cogwheels do. A slot listed in dropOrder needs its row here too, since
// the drop reads the item's number from it.
const ItemKind itemKinds[] = {
    {1, &K::H_CR, "armborst", "Crossbow", &K::PickCross, "RevCrossbow"},
    {2, &K::H_CP, "avbitare", "Cutting pliers", &K::PickUp, "RevAV"},
    {3, &K::H_BA, "battery", "Battery", &K::PickUp, "RevBA"},
    {4, &K::H_GAS, "gascan", "Gasoline can", &K::PickUp, "RevGAS"},
    {5, &K::H_BS, "birdseed", "Bird seed", &K::PickUp, "RevSEED"},
    {6, &K::H_BO, "book", "Book", &K::PickUpSoft, "RevBOOK"},
    {7, &K::H_WH, "brunnsvevpickup", "Winch handle", &K::PickUp, "RevBrun"},
    {8, &K::H_CB, "carbattery", "Car battery", &K::PickUp, "RevCB"},
    {9, &K::H_CK, "carkey", "Car key", &K::PickUpKey, nullptr},
    {10, &K::H_CC, "chaincutter", "Chain cutter", &K::PickUp, "RevCC"},
    {11, &K::H_CO, "dpadlockCode", "Padlock code", &K::PickUp, nullptr},
    {12, &K::H_BATON, "baton", "Electric baton", &K::PickUp, "RevBATON"},
    {13, &K::H_EK, "eckey", "Cabinet key", &K::PickUpKey, nullptr},
    {14, &K::H_HA, "hammer", "Hammer", &K::PickUp, "RevHA"},
    {15, &K::H_PK, "hanglockkey", "Padlock key", &K::PickUpKey, nullptr},
    {16, &K::H_MK, "exitkey", "Master key", &K::PickUpKey, nullptr},
    {17, &K::H_CW1, "kugg1", "Cogwheel", &K::PickUp, nullptr},
    {18, &K::H_CW2, "kugg2", "Cogwheel", &K::PickUp, nullptr},
    {19, &K::H_MEAT, "meat", "Meat", &K::PickUp, nullptr},
    {20, &K::H_ME, "melon", "Watermelon", &K::PickUp, "RevME"},
    {21, &K::H_SPRAY, "pepperspray", "Pepper spray", &K::PickUp, nullptr},
    {22, &K::H_PL, "plankawalk", "Plank", &K::PickUp, nullptr},
    {23, &K::H_PLAYK, "playhousekey", "Playhouse key", &K::PickUpKey, nullptr},
    {24, &K::H_RC, "remotecontrol", "Remote Control", &K::PickUp, nullptr},
    {25, &K::H_DATA, "data", "Robot data container", &K::PickUp, nullptr},
    {26, &K::H_RPK, "rustypadlockkey", "Rusty padlock key", &K::PickUpKey, nullptr},
    {27, &K::H_SK, "safekey", "Safe key", &K::PickUpKey, nullptr},
    {28, &K::H_SD, "screwdriver", "Screwdriver", &K::PickUp, "RevSC"},
    {29, &K::H_SG, "shotgun", "Single barrel shotgun", nullptr, "RevSH1"},
    {30, &K::H_DSH, "Shotgun2", "Double barrel shotgun", nullptr, "RevSH2"},
    {31, &K::H_PS1, "shotgunp1", "Shotgun part", &K::PickUp, "RevS1"},
    {32, &K::H_PS2, "shotgunp2", "Shotgun part", &K::PickUp, "RevS2"},
    {33, &K::H_PS3, "shotgunp3", "Shotgun part", &K::PickUp, "RevS3"},
    {34, &K::H_SP, "sparkplug", "Spark plug", &K::PickUp, nullptr},
    {35, &K::H_SPK, "specialkey", "Special key", &K::PickUp, nullptr},
    {36, &K::H_SPIDERK, "spiderkey", "Spider key", &K::PickUpKey, nullptr},
    {38, &K::H_PP1, "tb1", "Piece of painting", &K::PickUp, nullptr},
    {39, &K::H_PP2, "tb2", "Piece of painting", &K::PickUp, nullptr},
    {40, &K::H_PP3, "tb3", "Piece of painting", &K::PickUp, nullptr},
    {41, &K::H_PP4, "tb4", "Piece of painting", &K::PickUp, nullptr},
    {42, &K::H_TE, "teddy", "Velmira's teddy", &K::PickUpSoft, nullptr},
    {43, &K::H_TM, "message", "Victim's message", &K::PickUp, "RevM"},
    {44, &K::H_EP, "topplock", "Engine part", &K::PickUp, "RevEN"},
    {45, &K::H_WK, "weaponkey", "Weapon key", &K::PickUpKey, nullptr},
    {46, &K::H_VAS, "vas", "Orvella's vase", &K::PickUp, "RevV1"},
    {47, &K::H_VAS2, "vas2", "Vase", &K::PickUp, "RevV2"},
    {48, &K::H_VAS3, "Vas3", "Grandpa's vase", &K::PickUp, "RevV3"},
    {49, &K::H_WC, "wheelcrank", "Wheel crank", &K::PickUp, "RevWC"},
    {50, &K::H_WS, "woodenstick", "Wooden stick", &K::PickUp, "RevST"},
    {51, &K::H_WR, "wrench", "Wrench", &K::PickUp, "RevWR"},
    {0, &K::H_FT, "freezetrap", "Freeze trap", &K::PickUp, nullptr},
    {0, &K::H_PTRAP, "poisontrap", "Poison trap", &K::PickUp, nullptr},
};

// The order in which a drop looks for the held item.
constexpr Slot dropOrder[] = {
    &K::H_CR,    &K::H_CP,   &K::H_HA,  &K::H_MK,  &K::H_PK,    &K::H_SK,    &K::H_CO,  &K::H_DATA, &K::H_BATON,
    &K::H_EK,    &K::H_WK,   &K::H_SD,  &K::H_PL,  &K::H_BA,    &K::H_PP1,   &K::H_PP2, &K::H_PP3,  &K::H_PP4,
    &K::H_PLAYK, &K::H_ME,   &K::H_TE,  &K::H_CW1, &K::H_CW2,   &K::H_WH,    &K::H_SG,  &K::H_GAS,  &K::H_CK,
    &K::H_CB,    &K::H_SP,   &K::H_WR,  &K::H_EP,  &K::H_MEAT,  &K::H_SPK,   &K::H_BO,  &K::H_SPRAY, &K::H_RC,
    &K::H_FT,    &K::H_PTRAP, &K::H_BS, &K::H_RPK, &K::H_WC,    &K::H_WS,    &K::H_SPIDERK, &K::H_CC, &K::H_PS1,
    &K::H_PS2,   &K::H_PS3,  &K::H_TM,  &K::H_VAS, &K::H_VAS2,  &K::H_DSH,   &K::H_VAS3,
};

// Null means that the tag is no holdable item, which sends dispatch on to ammunition, darts and
// the hold targets.
const ItemKind* kindOfTag(const std::string& tag) {
    for (const ItemKind& k : itemKinds)
        if (tag == k.tag) return &k;
    return nullptr;
}

// The way back from a hand slot to its row, used by a drop: H_HA gives the hammer's row and so
// number 14.
const ItemKind& kindOfSlot(Slot slot) {
    for (const ItemKind& k : itemKinds)
        if (k.slot == slot) return k;
    return itemKinds[0];  // every slot of the drop order is in the table
}

// Asks for the object's own switch, not that of its parents; an unset reference counts as
// inactive.
bool active(const Ref<SceneObject>& o) { return o && o->activeSelf(); }

// Only a boolean true counts. A value of another type reads as false, so it does not block the
// player.
bool readFlag(const SceneObject* o, std::string_view type, std::string_view field) {
    Json v = collab::read(o, type, field);
    return v.is_boolean() && v.get<bool>();
}

// pickUp asks for a gun's animation before it shows the slot, so the slot may still be hidden
// here.
Animation* animationOf(const Ref<SceneObject>& slot) {
    return slot ? slot->getInChildren<Animation>(true) : nullptr;
}

void setLabelEnabled(const Ref<Text>& label, bool on) {
    if (Text* t = label.get()) t->setEnabled(on);
}

// Switches the Image component and leaves the object's active state alone. The ammunition icons
// depend on both: update shows the object by the shell count, buttonLabels enables the picture.
void setIconEnabled(const Ref<SceneObject>& icon, bool on) {
    if (Image* i = icon ? icon->get<Image>() : nullptr) i->setEnabled(on);
}

}  // namespace

// References that are already set are kept; only the empty ones are looked up in the scene.
void PickRay::start() {
    if (!PS) PS = scene().findComponent<PlayerStatus>(true);
    if (!EnemyControl) EnemyControl = scene().findComponent<EnemyController>(true);
    if (!WJ) WJ = collab::holderOf(scene(), "WindowJumping");
    if (!HP) HP = scene().findComponent<HandlePuzzles>(true);
    if (!CAH) CAH = scene().findComponent<ChargingAnimHold>(true);
    if (!Days_) Days_ = scene().findComponent<orv::Days>(true);
    if (!WC) WC = collab::holderOf(scene(), "WeightController");
    if (!MoreAmmo1) MoreAmmo1 = scene().findIncludingInactive("MoreAmmo1");
    if (!MoreAmmo2) MoreAmmo2 = scene().findIncludingInactive("MoreAmmo2");
    // Each known layer name adds its bit to the mask the look ray uses. A name without a layer is
    // logged and adds nothing, so objects on it would not be seen.
    interactionLayers_ = 0;
    for (const std::string& n : LayersIncluded)
        if (auto i = layers::index(n)) interactionLayers_ |= layers::bit(*i);
        else log("PickRay: no layer named ", n);
}

// Without a FallingHolder the player counts as not falling.
bool PickRay::falling() const { return FallingHolder && FallingHolder->isFalling; }

// Landing, a window jump and a jumpscare each stop both use and drop, and make update reset the
// look. Being in the air is kept apart in falling(), because canDrop has to leave it out.
bool PickRay::blocked() const {
    return (FallingHolder && FallingHolder->isLanding) || readFlag(WJ.get(), "WindowJumping", "IsJumping") ||
           (PS && PS->IsJumpscared);
}

// The ring was lit by the look of an earlier update and resetLook puts it out, so a press with
// nothing in view leaves no request behind.
bool PickRay::canInteract() const { return active(Ring) && !Paused::IsPaused && !falling() && !blocked(); }

// Falling does not block a drop.
bool PickRay::canDrop() const { return active(Drop1) && !Paused::IsPaused && !blocked() && CanDropDis; }

// Latches the press only. The target served in update consumes it, and resetLook discards it when
// there is none.
void PickRay::InteractAttempt() {
    if (canInteract()) buttonClicked = true;
}

// CanDropDis comes from an earlier update's ray, because update reads the keys before it casts the
// next one.
void PickRay::DropAttempt() {
    if (canDrop()) buttonClicked2 = true;
}

// The order of steps counts. Keys latch their requests first, then a drop empties the hand, and
// only then can the look fill it again. The weapon displays and the key reading run during a pause
// as well; the labels, the drop and both rays do not.
void PickRay::update() {
    // One icon for each loaded shell, for counts from 0 to 2. Another value would leave both icons
    // as they last stood.
    if (AmmoAmount == 0) {
        setShown(AmmoUI1, false);
        setShown(AmmoUI2, false);
    } else if (AmmoAmount == 1) {
        setShown(AmmoUI1, true);
        setShown(AmmoUI2, false);
    } else if (AmmoAmount == 2) {
        setShown(AmmoUI1, true);
        setShown(AmmoUI2, true);
    }
    setShown(ChargedCrossbow, IsCharged);
    setShown(H_TD, IsCharged);
    setShown(UnchargedCrossbow, !IsCharged);
    weaponButtons();

    Input& input = world().input;
    if (input.keyDown("E")) InteractAttempt();
    if (input.keyDown("Space")) DropAttempt();
    if (input.keyDown("Fire")) fireKey();
    // This return has to stay below weaponButtons, which hides the fire buttons by the same pause
    // flag; above it, they would remain on the screen during a pause.
    if (Paused::IsPaused) return;

    buttonLabels();
    const bool jumpscared = PS && PS->IsJumpscared;
    if (buttonClicked2 && !jumpscared) CheckItemDropping();

    // Trigger volumes (areas, music zones, the loose props' sound triggers)
    // are not in the way of either ray; the player's own capsule surrounds
    // the rays' start.
    const vec3 from = object().position(), along = object().forward();
    const LayerMask freeSpace = defaultRaycastLayers() & ~layers::bit(*layers::index("Player"));
    // Kept for the next press, which canDrop tests against it.
    CanDropDis = !Physics::raycast(world(), from, along, RaycastCheckItemDis, freeSpace, QueryTriggers::Ignore);

    auto hit = Physics::raycast(world(), from, along, RaycastDis, interactionLayers_, QueryTriggers::Ignore);
    // The tests stop at the first that holds, so dispatch, which can take items and load weapons,
    // runs only on a real hit while the player is neither falling nor blocked. In the other cases
    // resetLook also stops the winch and the tank.
    if (!hit || !hit->object || falling() || blocked() || !dispatch(*hit->object)) resetLook();
}

// A button shows only with its weapon in hand and something to fire. As the state is worked out
// afresh in each update, a drop need not hide the buttons itself. The double barrel's ammunition
// counter stays up at 0 shells, while its fire button needs at least one.
void PickRay::weaponButtons() {
    const bool free = !Paused::IsPaused && !(PS && PS->IsJumpscared);
    const bool sprayBusy = EffectSpray && EffectSpray->isPlaying();
    setShown(ShootCB1, free && active(H_CR) && IsCharged);
    setShown(SprayB, free && active(H_SPRAY) && !sprayBusy && SprayLeft > 0);
    // Without a HandlePuzzles the remote counts as unused and its button shows.
    setShown(UseB, free && active(H_RC) && !(HP && HP->usedRemote));
    setShown(ShootB1, free && active(H_SG) && LoadedGun);
    const bool doubleBarrel = free && active(H_DSH);
    setShown(AmmoCounterUI, doubleBarrel);
    setShown(ShootB2, doubleBarrel && AmmoAmount > 0);
}

void PickRay::buttonLabels() {
    const bool on = !blocked();
    for (const Ref<Text>* label : {&Space, &Shoot1, &Shoot2, &Shoot3, &SprayShoot, &Use}) setLabelEnabled(*label, on);
    setIconEnabled(AmmoUI1, on);
    setIconEnabled(AmmoUI2, on);
}

// What the view rests on is served in a fixed order: the house's use targets,
// matched by name, go before the pick-up tags; after the tags come the
// ammunition, the dart, and the targets held down with their own buttons.
// Returns whether the object was served.
bool PickRay::dispatch(SceneObject& hit) {
    const std::string& tag = hit.tag();
    // Its tag is in the item table, so without this test the gun would be labelled and could be
    // taken. Returning false makes update reset the look instead.
    if (tag == "Shotgun2" && hit.name() == "ShotgunParentG") return false;  // Grandpa's, in his hands
    // The hold buttons act only on their own target: a view that moves on stops them.
    if (HP && hit.name() != "FuelTankCollider") {
        HP->FillingTank = false;
        setShown(FuelTankButton, false);
    }
    if (HP && hit.name() != "WinchHandleRotating") HP->RotatingWinch = false;
    if (useTargets(hit)) return true;
    if (const ItemKind* kind = kindOfTag(tag)) {
        pickUp(*kind, hit);
        return true;
    }
    if (tag == "ammo") {
        loadShotgun(hit);
        return true;
    }
    if (tag == "arrow") {
        loadDart(hit);
        return true;
    }
    return holdTargets(hit);
}

// Without a request this only names the item and lights the ring, which lets canInteract accept
// the next press. With one, the gun's clip is chosen, the hand is emptied and the object on the
// ground removed before the new slot is shown.
void PickRay::pickUp(const ItemKind& kind, SceneObject& hit) {
    showLabel(kind.name);
    setShown(Ring, true);
    if (!buttonClicked) return;
    // Consumed at once, so that one press takes one item.
    buttonClicked = false;

    const bool singleBarrel = kind.slot == &K::H_SG, doubleBarrel = kind.slot == &K::H_DSH;
    // The clip depends on LoadedGun or AmmoAmount, which belong to the player and not to the
    // object picked up. A drop does not reset them, so a gun put down loaded is loaded when it is
    // taken again.
    if (singleBarrel) {
        setShown(MoreAmmo1, true);
        play(LoadedGun ? LoadPrepareGun : LoadGun);
        if (Animation* gun = animationOf(H_SG)) gun->play(LoadedGun ? "Load" : "OpenEmpty");
    } else if (doubleBarrel) {
        setShown(MoreAmmo1, true);
        setShown(MoreAmmo2, true);
        if (Animation* gun = animationOf(H_DSH)) {
            if (AmmoAmount == 0) {
                gun->crossFade("PickUpShootyEmpty");
            } else {
                gun->stop();
                gun->crossFade("PickUpShooty");
            }
        }
    }
    // Must come before the new slot is shown: the drop takes the first active slot in its order,
    // which could then be the new item. It also hides Drop1, which is why that is shown again
    // below.
    CheckItemDropping();
    // The gun named ShotgunBed is only hidden and its object lives on; other items are destroyed,
    // since a later drop makes a new object. hit must not be used after this.
    if (doubleBarrel && hit.name() == "ShotgunBed") hit.setActive(false);
    else scene().destroy(&hit);
    if (doubleBarrel && EnemyControl) setShown(EnemyControl->ShotgunGrandpa, false);

    setShown(T_HighlightItem, false);
    setShown(this->*kind.slot, true);
    setShown(Drop1, true);
    // With the ring out, canInteract refuses presses until a later look lights it again.
    setShown(Ring, false);
    if (kind.weightHook) collab::call(WC.get(), "WeightController", kind.weightHook);
    if (kind.sound) play(this->*kind.sound);

    // TookMelon keeps this hint to the first melon taken; picking one up again stays silent.
    if (kind.slot == &K::H_ME && !TookMelon) {
        ShowMessage("There's something inside this watermelon");
        TookMelon = true;
    }
}

// Never held: a dart loads the crossbow in the hand.
void PickRay::loadDart(SceneObject& dart) {
    showLabel("Tranquilizer dart");
    setShown(Ring, true);
    if (!buttonClicked) return;
    buttonClicked = false;
    // The press is spent in all three cases, but only a successful load destroys the dart.
    if (!active(H_CR)) {
        ShowMessage("I need a crossbow");
    } else if (IsCharged) {
        ShowMessage(alreadyLoaded);
    } else {
        play(LoadCross);
        IsCharged = true;
        scene().destroy(&dart);
    }
}

// Never held: shells load the shotgun in the hand.
void PickRay::loadShotgun(SceneObject& ammo) {
    showLabel("Shotgun ammo");
    setShown(Ring, true);
    if (!buttonClicked) return;
    buttonClicked = false;
    if (active(H_DSH)) {
        Animation* gun = animationOf(H_DSH);
        if (AmmoAmount >= 2) return ShowMessage(alreadyLoaded);
        // The press is spent and the shell stays on the ground while a clip still runs; loading
        // now would cut that clip off through the stop and play below.
        if (gun && gun->isPlaying()) return;
        // Chosen before the count rises: from 0 shells Load_0 plays and the count becomes 1, from
        // 1 shell Reload plays and it becomes 2.
        const char* clip = AmmoAmount == 0 ? "Load_0" : "Reload";
        AmmoAmount += 1;
        setShown(T_HighlightItem, false);
        if (gun) {
            gun->stop();
            gun->play(clip);
        }
        scene().destroy(&ammo);
    } else if (active(H_SG)) {
        if (LoadedGun) return ShowMessage(alreadyLoaded);
        LoadedGun = true;
        play(ReloadGun);
        if (Animation* gun = animationOf(H_SG)) gun->play("Load");
        scene().destroy(&ammo);
    } else {
        ShowMessage("I need a shotgun");
    }
}

// Forgetting the click is essential: a request latched on one target would otherwise act on the
// next one in view. The hold buttons write their flags only when a finger goes down or up, so
// after the view has left a target, a finger still resting on the button has to be lifted and put
// down again.
void PickRay::resetLook() {
    TurnOffItemTexts();
    setShown(Ring, false);
    setShown(FuelTankButton, false);
    buttonClicked = false;
    if (HGasUI) HGasUI->GasPress = false;
    if (HWinchUI) HWinchUI->RotPress = false;
    if (HP) HP->FillingTank = HP->RotatingWinch = false;
}

// Clearing first also hides the winch button, so it does not stay up beside the new label.
void PickRay::showLabel(const std::string& name) {
    TurnOffItemTexts();
    if (Text* label = T_HighlightItem.get()) {
        label->object().setActive(true);
        label->text = name;
    }
}

// Puts down the first active slot in dropOrder and returns, relying on no more than one being
// active. With an empty hand nothing happens, and a pending buttonClicked2 stays set. pickUp,
// PickBaton and DeathAction call it without a drop request, so it makes none of canDrop's tests.
void PickRay::CheckItemDropping() {
    for (Slot slot : dropOrder) {
        SceneObject* held = (this->*slot).get();
        if (!held || !held->activeSelf()) continue;
        held->setActive(false);
        buttonClicked2 = false;
        setShown(Drop1, false);
        // Both traps leave here, before the number is looked up: theirs is 0 in the table, and
        // they come from templates of their own.
        if (slot == &K::H_FT) return dropTrap(O_FT);
        if (slot == &K::H_PTRAP) return dropTrap(O_PTRAP);
        // A loaded crossbow puts down two objects, the dart with number 37 and then the crossbow
        // with number 1. Clearing IsCharged keeps the same dart from being dropped again next
        // time.
        if (slot == &K::H_CR && IsCharged) {
            spawnDrop(dartNumber, DropP.get());
            IsCharged = false;
        }
        if (slot == &K::H_SPRAY && EffectSpray) EffectSpray->stop();
        spawnDrop(kindOfSlot(slot).number, (slot == &K::H_PL ? DropPPlank : DropP).get());
        return;
    }
}

// One template serves all numbered items, and CountItem tells the copy which one it is: a dropped
// hammer carries 14. Without a drop point or a template nothing is spawned.
void PickRay::spawnDrop(int number, const SceneObject* at) {
    if (!at || ItemDrop.empty()) return;
    SceneObject* copy = scene().instantiate(ItemDrop, dropPoint(*at), at->rotation());
    if (ItemSpawn* spawn = copy ? copy->get<ItemSpawn>() : nullptr) spawn->CountItem = float(number);
}

// A trap gets an impulse straight down, of size DropForceItem, if its copy has a body.
void PickRay::dropTrap(const Template& trap) {
    SceneObject* at = DropPFreezeTrap.get();
    if (!at || trap.empty()) return;
    SceneObject* copy = scene().instantiate(trap, dropPoint(*at), at->rotation());
    if (Rigidbody* body = copy ? copy->get<Rigidbody>() : nullptr)
        body->addForce(vec3(0, -DropForceItem, 0), ForceMode::Impulse);
}

// A drop by hand has a metre free before the view (CanDropDis), but a catch
// or a fall drops the held item wherever the player faces: with a wall 0.6 m
// ahead the drop points lie in it or beyond it, where no one could take the
// item again. There the item starts this side of the wall.
vec3 PickRay::dropPoint(const SceneObject& at) const {
    constexpr float clearance = 0.25f;  // the item's half length, before what it would start in
    const vec3 from = object().position(), to = at.position();
    const float distance = glm::length(to - from);
    // With the drop point on the view itself there is no direction to cast along, and the division
    // below would be by almost zero.
    if (distance < 1e-4f) return to;
    const vec3 along = (to - from) / distance;
    const LayerMask solid = defaultRaycastLayers() & ~layers::bit(*layers::index("Player"));
    // The ray reaches past the drop point by the clearance, so that a wall just behind it counts
    // too: with the point at 1 m and a wall at 1.1 m, the item starts at 0.85 m.
    auto hit = Physics::raycast(world(), from, along, distance + clearance, solid, QueryTriggers::Ignore);
    // A wall at 0.6 m gives a start at 0.35 m. At 0.1 m the difference is negative, and max holds
    // the item at the view's own position instead of behind it.
    return hit ? from + along * std::max(0.0f, hit->distance - clearance) : to;
}

// The item is dropped whatever canDrop would say. The listed buttons are hidden here directly,
// without waiting for the next weaponButtons.
void PickRay::DeathAction() {
    CheckItemDropping();
    StopSetOfTexts();
    TurnOffItemTexts();
    for (const Ref<SceneObject>* button : {&ShootCB1, &ShootB1, &ShootB2, &UseB}) setShown(*button, false);
}

// Puts the baton in the hand with no ground object or look involved. The order is that of pickUp:
// the hand is emptied before H_BATON is shown, and Drop1 is shown after CheckItemDropping has
// hidden it. The pending click is cleared so that it does not also take what is in view.
void PickRay::PickBaton() {
    buttonClicked = false;
    CheckItemDropping();
    setShown(T_HighlightItem, false);
    setShown(H_BATON, true);
    setShown(Drop1, true);
    setShown(Ring, false);
    play(PickUp);
}

void PickRay::FellObjectBackyard() { ShowMessage("Item fell out of bounds. It has been teleported in the backyard"); }

void PickRay::TurnOffItemTexts() {
    setShown(RotateWinchButton, false);
    setShown(T_HighlightItem, false);
}

void PickRay::StopSetOfTexts() {
    // A line with a TextManager is ended through its Stop; one without it is simply hidden.
    if (TextManager* timer = T_NeedShit ? T_NeedShit->object().get<TextManager>() : nullptr) timer->Stop();
    else setShown(T_NeedShit, false);
}

// The earlier message is stopped before the line is made active and Add is called, so the stop
// cannot end the new one. Without a text line the message is dropped silently.
void PickRay::ShowMessage(const std::string& message) {
    StopSetOfTexts();
    Text* line = T_NeedShit.get();
    if (!line) return;
    line->object().setActive(true);
    if (TextManager* timer = line->object().get<TextManager>()) timer->Add();
    line->text = message;
}

// A missing source or clip means silence, so callers need not test their clips.
void PickRay::play(const std::shared_ptr<AudioClip>& clip) {
    if (AudioSource* source = object().get<AudioSource>(); source && clip) source->playOneShot(clip);
}

void PickRay::reflect(Reflector<PickRay>& r) {
// The macro turns each slot's name into its field name, H_CR into "H_CR", so a slot added to
// ORV_PICKRAY_HAND_SLOTS is registered without a line of its own.
#define ORV_PICKRAY_SLOT_REFLECT(slot) r.field(#slot, &PickRay::slot);
    ORV_PICKRAY_HAND_SLOTS(ORV_PICKRAY_SLOT_REFLECT)
#undef ORV_PICKRAY_SLOT_REFLECT
    r.field("H_TD", &PickRay::H_TD).field("ChargedCrossbow", &PickRay::ChargedCrossbow);
    r.field("UnchargedCrossbow", &PickRay::UnchargedCrossbow);
    r.field("RaycastDis", &PickRay::RaycastDis).field("RaycastCheckItemDis", &PickRay::RaycastCheckItemDis);
    r.field("LayersIncluded", &PickRay::LayersIncluded).field("DropForceItem", &PickRay::DropForceItem);
    r.field("DropP", &PickRay::DropP).field("DropPPlank", &PickRay::DropPPlank);
    r.field("DropPFreezeTrap", &PickRay::DropPFreezeTrap);
    r.field("ItemDrop", &PickRay::ItemDrop).field("O_FT", &PickRay::O_FT).field("O_PTRAP", &PickRay::O_PTRAP);
    r.field("MoreAmmo1", &PickRay::MoreAmmo1).field("MoreAmmo2", &PickRay::MoreAmmo2);
    r.field("buttonClicked", &PickRay::buttonClicked).field("buttonClicked2", &PickRay::buttonClicked2);
    r.field("CanDropDis", &PickRay::CanDropDis).field("AmmoAmount", &PickRay::AmmoAmount);
    r.field("LoadedGun", &PickRay::LoadedGun).field("IsCharged", &PickRay::IsCharged);
    r.field("SprayLeft", &PickRay::SprayLeft).field("ChargePoints", &PickRay::ChargePoints);
    r.field("MeatPlaced", &PickRay::MeatPlaced).field("TookMelon", &PickRay::TookMelon);
    r.field("IsCloseRemote", &PickRay::IsCloseRemote);
    r.field("Ring", &PickRay::Ring).field("Drop1", &PickRay::Drop1);
    r.field("T_HighlightItem", &PickRay::T_HighlightItem).field("T_NeedShit", &PickRay::T_NeedShit);
    r.field("ShootCB1", &PickRay::ShootCB1).field("ShootB1", &PickRay::ShootB1).field("ShootB2", &PickRay::ShootB2);
    r.field("AmmoCounterUI", &PickRay::AmmoCounterUI).field("AmmoUI1", &PickRay::AmmoUI1);
    r.field("AmmoUI2", &PickRay::AmmoUI2).field("SprayB", &PickRay::SprayB).field("UseB", &PickRay::UseB);
    r.field("FuelTankButton", &PickRay::FuelTankButton).field("RotateWinchButton", &PickRay::RotateWinchButton);
    r.field("HGasUI", &PickRay::HGasUI).field("HWinchUI", &PickRay::HWinchUI);
    r.field("Space", &PickRay::Space).field("Shoot1", &PickRay::Shoot1).field("Shoot2", &PickRay::Shoot2);
    r.field("Shoot3", &PickRay::Shoot3).field("SprayShoot", &PickRay::SprayShoot).field("Use", &PickRay::Use);
    r.field("EffectSpray", &PickRay::EffectSpray);
    r.field("RayShoot2", &PickRay::RayShoot2).field("Gun2RayDistance", &PickRay::Gun2RayDistance);
    r.field("ImpactS1", &PickRay::ImpactS1).field("ImpactS2", &PickRay::ImpactS2);
    r.field("ShootHead", &PickRay::ShootHead).field("MuzzleFront", &PickRay::MuzzleFront);
    r.field("Noisy1", &PickRay::Noisy1).field("Noisy2", &PickRay::Noisy2);
    r.field("BloodEffect", &PickRay::BloodEffect).field("ImpactLord", &PickRay::ImpactLord);
    r.field("ExplosionGas", &PickRay::ExplosionGas).field("ImpactSound", &PickRay::ImpactSound);
    r.field("IsPOWER", &PickRay::IsPOWER).field("SpawnDart", &PickRay::SpawnDart);
    r.field("DartShoot", &PickRay::DartShoot).field("ShootSpeed", &PickRay::ShootSpeed);
    r.field("ShootCross", &PickRay::ShootCross).field("CM", &PickRay::CM);
    r.field("PickUp", &PickRay::PickUp).field("PickUpSoft", &PickRay::PickUpSoft);
    r.field("PickUpKey", &PickRay::PickUpKey).field("PickCross", &PickRay::PickCross);
    r.field("LoadGun", &PickRay::LoadGun).field("LoadPrepareGun", &PickRay::LoadPrepareGun);
    r.field("ReloadGun", &PickRay::ReloadGun).field("LoadCross", &PickRay::LoadCross);
    r.field("UsedKey", &PickRay::UsedKey).field("LockedSafe", &PickRay::LockedSafe);
    r.field("LockedTrunk", &PickRay::LockedTrunk).field("PlaceS", &PickRay::PlaceS);
    r.field("CodeVerify", &PickRay::CodeVerify).field("DragSwitch", &PickRay::DragSwitch);
    r.field("UnlockDoor", &PickRay::UnlockDoor).field("AttemptOpenDoor", &PickRay::AttemptOpenDoor);
    r.field("Screw", &PickRay::Screw).field("FillSeedy", &PickRay::FillSeedy);
    r.field("ClickRemote", &PickRay::ClickRemote);
    r.field("PS", &PickRay::PS).field("FallingHolder", &PickRay::FallingHolder).field("WJ", &PickRay::WJ);
    r.field("HP", &PickRay::HP).field("CAH", &PickRay::CAH).field("Days_", &PickRay::Days_);
    r.field("WC", &PickRay::WC).field("EnemyControl", &PickRay::EnemyControl);
    // Operations are registered by name, and they differ in their guards: InteractAttempt and
    // DropAttempt test the state and latch a request, while CheckItemDropping and PickBaton act at
    // once.
    r.op("InteractAttempt", &PickRay::InteractAttempt)
        .op("DropAttempt", &PickRay::DropAttempt)
        .op("RemoteAttempt", &PickRay::RemoteAttempt)
        .op("ShootAttemptSingle", &PickRay::ShootAttemptSingle)
        .op("ShootAttemptDouble", &PickRay::ShootAttemptDouble)
        .op("DartAttempt", &PickRay::DartAttempt)
        .op("AttemptSpray", &PickRay::AttemptSpray)
        .op("HandleButtonClick", &PickRay::HandleButtonClick)
        .op("HandleButtonClick1", &PickRay::HandleButtonClick1)
        .op("CheckItemDropping", &PickRay::CheckItemDropping)
        .op("DeathAction", &PickRay::DeathAction)
        .op("PickBaton", &PickRay::PickBaton)
        .op("FellObjectBackyard", &PickRay::FellObjectBackyard)
        .op("TurnOffItemTexts", &PickRay::TurnOffItemTexts)
        .op("StopSetOfTexts", &PickRay::StopSetOfTexts)
        .op("ShowMessage", &PickRay::ShowMessage);
}

ORV_COMPONENT(PickRay);

}  // namespace orv
