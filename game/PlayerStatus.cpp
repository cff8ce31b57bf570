/*
 * Carries the player from a catch or a fatal hit to the next day. A house enemy's catch only
 * freezes the player and raises a look-at flag, which update() follows each frame until
 * KnockDeath() enters death(); a catch in bed has a timed sequence of its own. death() and
 * MomDeath() set Killed, replace the player with a fallen body or the mom spider's view, stop the
 * enemies and start their sequence. When a sequence ends, it resets the flags, asks Days for a new
 * day and then clears Killed, so that another death can follow.
 */
#include "game/PlayerStatus.h"

#include "enemies/AI_Orvella.h"
#include "enemies/EnemyController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "escapes/Escapes.h"
#include "game/Days.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"
#include "interaction/PickRay.h"
#include "player/BedHide.h"
#include "player/CarHide.h"
#include "player/ClosetUnhid.h"
#include "player/CoffinHide.h"
#include "player/CrouchHolder.h"
#include "player/HidingRules.h"
#include "player/MobileFPS.h"
#include "player/RagdollPL.h"
#include "player/ScreenEffects.h"

namespace orv {

// The steps that clear the hiding places' own flags and tell the teddy hunt
// and the escape routes belong here as those parts of the game are built.

void PlayerStatus::start() {
    // The order matters: the controller supplies the enemies, and the enemies supply the faces
    // looked up at the end. A reference the scene has already set is kept.
    if (!EC) EC = findEnemyController(scene());
    if (EnemyController* ec = EC.get()) {
        if (!Orvella) Orvella = ec->Orvella;
        if (!Grandpa) Grandpa = ec->Grandpa;
    }
    // The mom spider's death view rides in her grip, with her.
    if (!MomPlayer) MomPlayer = scene().findIncludingInactive("MomPlayer");
    if (!SpiderPLook) SpiderPLook = scene().findIncludingInactive("SpiderPLook");  // the attic spider's face
    hiding::findPlace(BedHide1, scene(), "BedHide1");
    hiding::findPlace(BedHide2, scene(), "BedHide2");
    hiding::findPlace(BedHide3, scene(), "BedHide3");
    hiding::findPlace(CarHide_, scene(), "CarHide");
    hiding::findPlace(CoffinHide1, scene(), "CoffinHideAttic");
    hiding::findPlace(CoffinHide2, scene(), "CoffinHideBackyard");
    // Only the first closet is looked up by name; the other three count only if the scene sets
    // them, and clearHidingPlaces() skips the empty ones.
    hiding::findPlace(CUnh1, scene(), "LinenClosetOut");
    // A catch turns the view to the catcher's face: the head it turns to the player.
    if (SceneObject* orvella = OrvellaPLook ? nullptr : Orvella.get())
        if (auto* ai = orvella->get<AI_Orvella>(); ai && ai->BC) OrvellaPLook = ai->BC->bone;
    // Grandpa runs on AI_Orvella as well, so the same path leads to his head. A look target that
    // is already set makes the enemy pointer null and skips the search.
    if (SceneObject* grandpa = GrandpaPLook ? nullptr : Grandpa.get())
        if (auto* ai = grandpa->get<AI_Orvella>(); ai && ai->BC) GrandpaPLook = ai->BC->bone;
}

void PlayerStatus::OrvellaCaughtYou() { caught(LookAtOrvella); }
void PlayerStatus::GrandpaCaughtYou() { caught(LookAtGrandpa); }
// The wait before the blackout depends on the catcher. With the 4.01 seconds that follow in
// BedDeathCount(), the new day comes after about 1.6 + 4.01 = 5.61 seconds for Orvella and 2.1 +
// 4.01 = 6.11 for Grandpa.
void PlayerStatus::OrvellaCaughtYouBed() { bedCaught(LookAtOrvella, 1.6); }
void PlayerStatus::GrandpaCaughtYouBed() { bedCaught(LookAtGrandpa, 2.1); }
void PlayerStatus::KnockDeath() { death(SpawnRagdollPos2); }
void PlayerStatus::NormalDeath() { death(SpawnRagdollPos); }

void PlayerStatus::PlayerGettingStopped() {
    IsJumpscared = true;
    // Stays hidden until death() or MomDeath() shows it again.
    setShown(PauseSet, false);
    SceneObject* player = Player.get();
    // The capture flag is already set at this point, so it holds even without a player object;
    // only the movement and crouch steps need one.
    if (!player) return;
    if (auto* fps = player->get<MobileFPS>()) {
        fps->isAllowedToMove = false;
        fps->AbleToMove = false;
    }
    if (auto* crouch = player->get<CrouchHolder>()) {
        if (crouch->IsCrouched) crouch->CrouchStopJumpscare();
        if (crouch->isCrouching) crouch->CrouchStopJumpscare();
        crouch->Disabled = true;
    }
}

// No timer here: the catching enemy's smack sequence calls KnockDeath.
void PlayerStatus::caught(bool& lookAt) {
    // Killed is tested but not set here: KnockDeath() goes through death(), which would return at
    // once if the catch had already set it.
    if (Killed) return;
    enemiesStayAway();
    PlayerGettingStopped();
    IsJumpscared = true;
    // This refers to the member flag itself, so update() turns the camera from its next run until
    // the flag is cleared, as endReset() does.
    lookAt = true;
}

// Not a death: Killed stays clear, so an ordinary death may still follow.
void PlayerStatus::bedCaught(bool& lookAt, double firstWait) {
    if (Killed) return;
    startSequence(BedDeathCount(firstWait));
    enemiesStayAway();
    lookAt = true;
    IsJumpscared = true;
}

void PlayerStatus::dropHeldItem() {
    if (SceneObject* o = scene().find("PickRay"))
        if (auto* ray = o->get<PickRay>()) ray->DeathAction();
}

void PlayerStatus::death(const Ref<SceneObject>& ragdollAt) {
    // The first death wins: a second hit during the 5 seconds of DeathCount() changes nothing.
    if (Killed) return;
    setShown(E1, false);
    setShown(E2, false);
    Killed = true;
    // The item is dropped before the player is hidden. BedDeathCount() keeps to the same rule by
    // showing the player again first.
    dropHeldItem();
    setShown(Player, false);
    setShown(UIMain, false);
    setShown(TextUI, false);
    showOverlay(&ScreenEffects::BloodScreenHit, true);
    // The body needs both a marker and a template; without either, the death goes on with no body.
    // The caller chooses the marker: SpawnRagdollPos2 for a knock-out, SpawnRagdollPos for an
    // ordinary death.
    if (SceneObject* at = ragdollAt.get(); at && !RagdollPlayer.empty())
        if (SceneObject* body = scene().instantiate(RagdollPlayer, at->position(), at->rotation()))
            showFallenBody(*body);
    startSequence(DeathCount());
    setNormalSee(false);
    clearPlaces();
    // With true the beds also forget that the player lies in them. endReset() passes false later
    // and leaves InBed alone.
    clearHidingPlaces(true);
    clearHiding();
    enemiesStayAway();
    // Undoes the hiding done by PlayerGettingStopped().
    setShown(PauseSet, true);
    stopEnemies();
    diedOnce();
    if (Days_) setShown(Days_->FlashActiv, false);
}

// The dead player sees from the fallen body, as narrow as the view had
// become while turning to the killer.
void PlayerStatus::showFallenBody(SceneObject& body) {
    // Any link may be missing, and then the body's camera keeps its own field of view. If the
    // player's view had narrowed from 65 to 50 degrees, the body's camera starts at 50 and the
    // picture does not jump.
    RagdollPL* ragdoll = body.getInChildren<RagdollPL>();
    SceneObject* eyes = ragdoll ? ragdoll->CameraPlayer.get() : nullptr;
    Camera* view = eyes ? eyes->get<Camera>() : nullptr;
    if (view && PlayerCam) view->fieldOfView = PlayerCam->fieldOfView;
}

void PlayerStatus::MomDeath() {
    if (Killed) return;
    // The same lock as in death(), so neither kind of death can start while the other is running.
    Killed = true;
    setShown(E1, false);
    setShown(E2, false);
    dropHeldItem();
    setShown(Player, false);
    setShown(UIMain, false);
    setShown(TextUI, false);
    setShown(MomPlayer, true);
    enemiesStayAway();
    clearPlaces();
    clearHiding();
    setShown(PauseSet, true);
    startSequence(MomDeathCount());
    stopEnemies();
    // The only death that raises NormalSee; MomDeathCount() clears it about 9 seconds later.
    setNormalSee(true);
    diedOnce();
    if (Days_) setShown(Days_->FlashActiv, false);
}

// A catch in bed is no death: only these count against the deathless escape.
void PlayerStatus::diedOnce() {
    // Looked up at the first death and kept; if nothing is found, the next death searches again.
    if (!Escapedo) Escapedo = scene().findComponent<Escapes>(true);
    if (Escapes* escapes = Escapedo.get()) escapes->DiedOnce = true;
}

void PlayerStatus::DamageFeet() {
    if (SceneObject* p = Player.get()) playClipAtPoint(world(), SoundHurt, p->position());
    showOverlay(&ScreenEffects::BloodScreenHit, true);
}

// The bite overlay stays on past this call; endReset() and MomDeathCount() take it off.
void PlayerStatus::DamageSpider() { showOverlay(&ScreenEffects::BloodBitenScreen, true); }

Sequence PlayerStatus::DeathCount() {
    // The fade to black starts 3.5 seconds after the death and the reset follows 1.5 seconds
    // later, 5 in all.
    co_await wait(3.5);
    if (BlackScreen) BlackScreen->crossFadeAlpha(1, 1, false);
    co_await wait(1.5);
    endReset();
}

Sequence PlayerStatus::BedDeathCount(double firstWait) {
    IsJumpscared = true;
    co_await wait(firstWait);
    if (BlackScreen) BlackScreen->crossFadeAlpha(1, 0.2f, false);
    co_await wait(2);
    // The player is shown for a moment after the fade so that the held item is dropped with the
    // player active, then hidden again for the last wait.
    setShown(Player, true);
    dropHeldItem();
    co_await wait(0.01);
    setShown(Player, false);
    co_await wait(2);
    // The sequence is not told which bed the catch was in, so it calls each bed it has.
    for (BedHide* bed : {BedHide1.get(), BedHide2.get(), BedHide3.get()})
        if (bed) bed->DisableDeath();
    // InBed has to be cleared here, because neither bedCaught() nor endReset() does it.
    clearHidingPlaces(true);
    endReset();
}

Sequence PlayerStatus::MomDeathCount() {
    co_await wait(4.5);
    if (BlackScreen) BlackScreen->crossFadeAlpha(1, 0.5f, false);
    co_await wait(4.5);
    // The short reset: the look-at flags and the places stay as they are.
    clearHidingPlaces(false);
    IsJumpscared = false;
    if (Days_) Days_->StartNew();
    Killed = false;
    setNormalSee(false);
    showOverlay(&ScreenEffects::BloodBitenScreen, false);
    // MomDeath() already cleared the four hiding flags at the start; clearing these two again
    // undoes anything set during the wait.
    HidingFromHouseEnemy = false;
    HidingFromMom = false;
}

// The shared end of DeathCount() and BedDeathCount(). Killed is cleared only after StartNew() has
// returned, so a death called from inside it is ignored.
void PlayerStatus::endReset() {
    clearPlaces();
    clearHidingPlaces(false);
    LookAtSpider = LookAtOrvella = LookAtGrandpa = false;
    IsJumpscared = false;
    clearHiding();
    if (Days_) Days_->StartNew();
    Killed = false;
    setNormalSee(false);
    showOverlay(&ScreenEffects::BloodBitenScreen, false);
}

// The member pointer lets a caller name an image without touching ScreenEffects_, so the null test
// sits in one place.
void PlayerStatus::showOverlay(Ref<Image> ScreenEffects::*overlay, bool shown) {
    if (ScreenEffects* effects = ScreenEffects_.get()) setShown(effects->*overlay, shown);
}

void PlayerStatus::setNormalSee(bool on) {
    if (ScreenEffects* effects = ScreenEffects_.get()) effects->NormalSee = on;
}

// A knocked-out enemy does not come back by its timer after a capture: the
// next day's spawn brings it back.
void PlayerStatus::enemiesStayAway() {
    EnemyController* ec = EC.get();
    if (!ec) return;
    ec->OrvellaKilled = ec->GrandpaKilled = false;
    setShown(ec->GrandpaBed, false);
}

void PlayerStatus::stopEnemies() {
    SettingsStore& s = world().settings();
    // An enemy switched off in the settings is left alone. Orvella is on at 1; Grandpa is on at 1
    // (cane) or 2 (shotgun), and other values leave him out.
    SceneObject* orvella = s.readInt(keys::Orvella) == 1 ? Orvella.get() : nullptr;
    if (auto* ai = orvella ? orvella->get<AI_Orvella>() : nullptr) ai->StopAI();
    const int grandpa = s.readInt(keys::Grandpa);
    SceneObject* him = grandpa == 1 || grandpa == 2 ? Grandpa.get() : nullptr;
    if (auto* ai = him ? him->get<AI_Orvella>() : nullptr) ai->StopAI();
}

void PlayerStatus::clearPlaces() {
    // These are the player's own location flags; those kept by the hiding places themselves are
    // cleared by clearHidingPlaces().
    InBed1 = InBed2 = InBed3 = false;
    InCar = false;
    InCoffinBackyard = InCoffinAttic = false;
}

// Nobody is near a hiding place after a death, nor hidden in a closet.
void PlayerStatus::clearHidingPlaces(bool inBedToo) {
    for (BedHide* bed : {BedHide1.get(), BedHide2.get(), BedHide3.get()}) {
        if (!bed) continue;
        bed->NearBed = false;
        if (inBedToo) bed->InBed = false;
    }
    if (CarHide_) CarHide_->NearCar = false;
    for (CoffinHide* coffin : {CoffinHide1.get(), CoffinHide2.get()})
        if (coffin) coffin->NearCoffin = false;
    for (ClosetUnhid* closet : {CUnh1.get(), CUnh2.get(), CUnh3.get(), CUnh4.get()})
        if (closet) closet->Hid = false;
}

void PlayerStatus::clearHiding() {
    HidingFromMom = HidingUnderThings = HidingInClosets = HidingFromHouseEnemy = false;
}

void PlayerStatus::update() {
    SceneObject* teddy = TeddyHand.get();
    HasTeddy = teddy && teddy->activeInHierarchy();
    if (LookAtGrandpa) turnTo(GrandpaPLook.get(), 20, true);
    if (LookAtOrvella) turnTo(OrvellaPLook.get(), 20, true);
    // The spider's look turns more slowly, at 15 against 20, and leaves the field of view alone.
    if (LookAtSpider) turnTo(SpiderPLook.get(), 15, false);
}

void PlayerStatus::turnTo(const SceneObject* target, float rate, bool narrowView) {
    const float dt = time().deltaTime;
    // This comes before the target test, so the view narrows even with nothing to turn to. With
    // the default figures, a view of 65 degrees reaches 50 after 15 / 4 = 3.75 seconds; the last
    // step may end slightly below MaxFOV.
    if (Camera* cam = PlayerCam.get(); narrowView && cam && cam->fieldOfView > MaxFOV)
        cam->fieldOfView -= SpeedFOVFade * dt;
    SceneObject* pivot = CameraPivot.get();
    if (!pivot || !target) return;
    const vec3 dir = target->position() - pivot->position();
    // When the two points coincide there is no direction to build a rotation from.
    if (glm::length(dir) < 1e-6f) return;
    // Each frame covers a share of the angle still left, so the turn starts fast and eases out. At
    // 60 frames a second and rate 20 the share is 20 / 60, a third: 90 degrees become 60, then 40.
    pivot->setRotation(math::slerp(pivot->rotation(), math::lookRotation(dir), rate * dt));
}

void PlayerStatus::reflect(Reflector<PlayerStatus>& r) {
    r.field("IsJumpscared", &PlayerStatus::IsJumpscared)
        .field("Killed", &PlayerStatus::Killed)
        .field("LookAtSpider", &PlayerStatus::LookAtSpider)
        .field("LookAtOrvella", &PlayerStatus::LookAtOrvella)
        .field("LookAtGrandpa", &PlayerStatus::LookAtGrandpa)
        .field("HidingFromMom", &PlayerStatus::HidingFromMom)
        .field("HidingUnderThings", &PlayerStatus::HidingUnderThings)
        .field("HidingInClosets", &PlayerStatus::HidingInClosets)
        .field("HidingFromHouseEnemy", &PlayerStatus::HidingFromHouseEnemy)
        .field("HasTeddy", &PlayerStatus::HasTeddy)
        .field("InCoffinBackyard", &PlayerStatus::InCoffinBackyard)
        .field("InCoffinAttic", &PlayerStatus::InCoffinAttic)
        .field("InBed1", &PlayerStatus::InBed1)
        .field("InBed2", &PlayerStatus::InBed2)
        .field("InBed3", &PlayerStatus::InBed3)
        .field("InCar", &PlayerStatus::InCar)
        .field("MaxFOV", &PlayerStatus::MaxFOV)
        .field("SpeedFOVFade", &PlayerStatus::SpeedFOVFade)
        .field("Player", &PlayerStatus::Player)
        .field("Days_", &PlayerStatus::Days_)
        .field("UIMain", &PlayerStatus::UIMain)
        .field("TextUI", &PlayerStatus::TextUI)
        .field("PauseSet", &PlayerStatus::PauseSet)
        .field("MomPlayer", &PlayerStatus::MomPlayer)
        .field("TeddyHand", &PlayerStatus::TeddyHand)
        .field("E1", &PlayerStatus::E1)
        .field("E2", &PlayerStatus::E2)
        .field("BlackScreen", &PlayerStatus::BlackScreen)
        .field("RagdollPlayer", &PlayerStatus::RagdollPlayer)
        .field("SpawnRagdollPos", &PlayerStatus::SpawnRagdollPos)
        .field("SpawnRagdollPos2", &PlayerStatus::SpawnRagdollPos2)
        .field("SoundHurt", &PlayerStatus::SoundHurt)
        .field("OrvellaPLook", &PlayerStatus::OrvellaPLook)
        .field("GrandpaPLook", &PlayerStatus::GrandpaPLook)
        .field("SpiderPLook", &PlayerStatus::SpiderPLook)
        .field("CameraPivot", &PlayerStatus::CameraPivot)
        .field("PlayerCam", &PlayerStatus::PlayerCam)
        .field("ScreenEffects_", &PlayerStatus::ScreenEffects_)
        .field("Orvella", &PlayerStatus::Orvella)
        .field("Grandpa", &PlayerStatus::Grandpa)
        .field("EC", &PlayerStatus::EC);
    r.field("BedHide1", &PlayerStatus::BedHide1).field("BedHide2", &PlayerStatus::BedHide2);
    r.field("BedHide3", &PlayerStatus::BedHide3).field("CarHide_", &PlayerStatus::CarHide_);
    r.field("CoffinHide1", &PlayerStatus::CoffinHide1).field("CoffinHide2", &PlayerStatus::CoffinHide2);
    r.field("CUnh1", &PlayerStatus::CUnh1).field("CUnh2", &PlayerStatus::CUnh2);
    r.field("CUnh3", &PlayerStatus::CUnh3).field("CUnh4", &PlayerStatus::CUnh4);
    r.field("Escapedo", &PlayerStatus::Escapedo);
    // These ops take no arguments; caught(), bedCaught() and death() need some, so they are
    // reached through the named variants.
    r.op("OrvellaCaughtYou", &PlayerStatus::OrvellaCaughtYou)
        .op("GrandpaCaughtYou", &PlayerStatus::GrandpaCaughtYou)
        .op("OrvellaCaughtYouBed", &PlayerStatus::OrvellaCaughtYouBed)
        .op("GrandpaCaughtYouBed", &PlayerStatus::GrandpaCaughtYouBed)
        .op("KnockDeath", &PlayerStatus::KnockDeath)
        .op("NormalDeath", &PlayerStatus::NormalDeath)
        .op("MomDeath", &PlayerStatus::MomDeath)
        .op("PlayerGettingStopped", &PlayerStatus::PlayerGettingStopped)
        .op("DamageFeet", &PlayerStatus::DamageFeet)
        .op("DamageSpider", &PlayerStatus::DamageSpider);
}

ORV_COMPONENT(PlayerStatus);

}  // namespace orv
