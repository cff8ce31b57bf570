#include "enemies/AI_Grandpa.h"

#include "enemies/EnemyController.h"
#include "enemies/SaunaDeath.h"
#include "enemies/Eyes_Orvella.h"
#include "engine/anim/Animation.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/PlayerStatus.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"
#include "player/FallingHolder.h"

namespace orv {

namespace {

constexpr const char* shootState = "shootGun";
constexpr const char* bedWaypoint = "Nav7";  // his patrol naps on the sofa beside it

}  // namespace

void AI_Grandpa::start() {
    // The shaders his face is drawn with, seeing and blind.
    OldShader = "Standard";
    BlindShader = "Unlit";
    AI_Orvella::start();
    SettingsStore& s = world().settings();
    switch (s.readInt(keys::Diff)) {
    case 0: TimerMaxShoot = 2, shootSpeed_ = 0.8f; break;
    case 1: TimerMaxShoot = 1.8f, shootSpeed_ = 1; break;
    case 2: TimerMaxShoot = 1.1f, shootSpeed_ = 1.3f; break;
    case 3: TimerMaxShoot = 0.8f, shootSpeed_ = 1.4f; break;
    case 4: TimerMaxShoot = 0.5f, shootSpeed_ = 1.6f; break;
    default: break;
    }
    if (Anim)
        if (AnimationState* state = Anim->state(shootState)) state->speed = shootSpeed_;
    const int weapon = s.readInt(keys::Grandpa);
    if (weapon == 1) setShown(Cane, true);
    else if (weapon == 2) setShown(Shotgun, true);
    flashlight_ = s.readInt(keys::FlashL) == 1;
    // His face gets a material of its own: the blind colour is his alone.
    if (MeshRenderer* skin = Skin.get(); skin && skin->material)
        skin->material = std::make_shared<Material>(*skin->material);
}

void AI_Grandpa::fixedUpdate() {
    AI_Orvella::fixedUpdate();
    // His gun can be shot out of his hands or taken only while he is stunned.
    if (SceneObject* gun = Shotgun.get())
        if (auto* box = gun->get<BoxCollider>()) box->setEnabled(PepperedEnemy || IsDying);
}

void AI_Grandpa::ownSteps(float dt) {
    blindLook();
    aim(dt);
}

// Blind, his eyes swell shut and his face goes the blind colour (in
// flashlight mode only the swelling shows).
void AI_Grandpa::blindLook() {
    MeshRenderer* skin = Skin.get();
    if (!skin) return;
    if (const auto& mesh = IsBlind ? MeshBlind : MeshGood) skin->mesh = mesh;
    if (flashlight_ || !skin->material) return;
    skin->material->color = IsBlind ? BlindColor : OldColor;
    skin->material->shader = IsBlind ? BlindShader : OldShader;
}

// With the shotgun in hand he aims at a player his eyes hold in a chase and
// fires once he has aimed TimerMaxShoot seconds. The aim is not lost while
// the player is out of his reach (falling, landing, under furniture): it
// waits.
void AI_Grandpa::aim(float dt) {
    if (!shotgunShown() || IsShooting || !IsChasing || !EnemyVision || !EnemyVision->Seeing) return;
    const FallingHolder* fall = Player ? Player->get<FallingHolder>() : nullptr;
    if (fall && (fall->isLanding || fall->isFalling)) return;
    if (PlayerStatus_ && PlayerStatus_->HidingUnderThings) return;
    TimerShoot += dt;
    if (TimerShoot < TimerMaxShoot) return;
    TimerShoot = 0;
    IsShooting = true;
    startSequence(ShotgunFinishShot());
    crossFade(Shoot, shootSpeed_);
}

Sequence AI_Grandpa::ShotgunFinishShot() {
    const AnimationState* state = Anim ? Anim->state(shootState) : nullptr;
    const double seconds = state && state->speed > 0 ? state->length() / state->speed : 0;
    co_await wait(seconds);
    IsShooting = false;
}

bool AI_Grandpa::shotgunShown() const {
    const SceneObject* gun = Shotgun.get();
    return gun && gun->activeSelf();
}

void AI_Grandpa::arrivedAtWaypoint() {
    const size_t at = size_t(CurrentWaypoint);
    const SceneObject* waypoint = at < Waypoints.size() ? Waypoints[at].get() : nullptr;
    if (waypoint && waypoint->name() == bedWaypoint && EC) EC->GrandpaySleep();
    else AI_Orvella::arrivedAtWaypoint();
}

void AI_Grandpa::caughtYou() {
    if (PlayerStatus_) PlayerStatus_->GrandpaCaughtYou();
}

void AI_Grandpa::caughtYouBed() {
    if (PlayerStatus_) PlayerStatus_->GrandpaCaughtYouBed();
}

void AI_Grandpa::knockOut(bool frozen) {
    if (!EC) return;
    if (frozen) EC->GrandpaFrozeDeath();
    else EC->GrandpaDeath();
}

// Not his own gun, nor the one that lies by his sofa while he naps: that one
// is the same gun, shown while he sleeps.
void AI_Grandpa::TakeShotgun(SceneObject& lying) {
    const SceneObject* bedGun = EC ? EC->ShotgunGrandpaBed.get() : nullptr;
    for (const SceneObject* o = &lying; o; o = o->parent())
        if (o == Shotgun.get() || o == bedGun) return;
    setShown(Shotgun, true);
    scene().destroy(&lying);
}

void AI_Grandpa::reflect(Reflector<AI_Grandpa>& r) {
    using G = AI_Grandpa;
    r.inherit<AI_Orvella>();
    r.field("Shoot", &G::Shoot).field("IsShooting", &G::IsShooting);
    r.field("TimerShoot", &G::TimerShoot).field("TimerMaxShoot", &G::TimerMaxShoot);
    r.field("Cane", &G::Cane).field("Shotgun", &G::Shotgun).field("Skin", &G::Skin);
    r.field("MeshGood", &G::MeshGood).field("MeshBlind", &G::MeshBlind);
    r.field("OldShader", &G::OldShader).field("BlindShader", &G::BlindShader);
    r.field("OldColor", &G::OldColor).field("BlindColor", &G::BlindColor);
}
ORV_COMPONENT(AI_Grandpa);

bool AI_Grandpa::steamedInSauna() const { return Sdeath && Sdeath->GrandpaPresence; }

}  // namespace orv
