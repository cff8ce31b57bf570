#include "traps/BearTrapLogic.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"
#include "player/MobileFPS.h"
#include "player/ScreenEffects.h"
#include "traps/RayRemoveTraps.h"

namespace orv {

namespace {

constexpr const char* armedTag = "BearTrapActivated";
constexpr double untouchedSeconds = 90, afterSnapSeconds = 10;

// The player's origin is at the feet, which a ray from a trap beside them
// would reach only past the trap's own iron: it aims at the body's middle.
vec3 middleOf(const SceneObject& player) {
    const auto* body = player.get<CharacterController>();
    return body ? player.position() + player.rotation() * body->center : player.position();
}

bool isFloor(const SceneObject& o) { return o.compareTag("golv") || o.compareTag("grus") || o.compareTag("Noice"); }

}  // namespace

void BearTrapLogic::start() { startSequence(RemoveUntouched()); }

Sequence BearTrapLogic::RemoveUntouched() {
    co_await wait(untouchedSeconds);
    if (!TrappedPlayer) scene().destroy(&object());
}

Sequence BearTrapLogic::RemoveAfterSnap() {
    co_await wait(afterSnapSeconds);
    scene().destroy(&object());
}

// Whether the player is in clear view: the first solid thing on the line
// from the caster is the player, so no wall or floor stands between.
void BearTrapLogic::update() {
    ScEFF = scene().find("ScreenEffects");
    RayB = scene().find("RemoveBearRay");
    Player = scene().find("Player");
    SceneObject* caster = RayCaster.get();
    if (!caster) return;
    if (SceneObject* player = Player.get()) caster->lookAt(middleOf(*player));
    static const LayerMask mask = layers::all & ~layers::mask({"EnemyPass"});
    auto hit = Physics::raycast(world(), caster->position(), caster->forward(), RayDistance, mask, QueryTriggers::Ignore);
    PlayerHit = hit && hit->object->compareTag("Player");
}

void BearTrapLogic::onTriggerEnter(Collider& other) {
    const SceneObject& o = other.object();
    if (isFloor(o) && !Placed) land();
    if (o.compareTag("Player") && Placed && !TrappedPlayer && PlayerHit) catchPlayer();
    static const int itemLayer = *layers::index("Item");
    if (o.layer() == itemLayer && !TrappedPlayer) snapOnNothing();
}

void BearTrapLogic::ShootGun() {
    if (!TrappedPlayer) snapOnNothing();
}

// Armed: the enemies count it by its tag; the nightmare trap comes alive.
void BearTrapLogic::land() {
    Placed = true;
    object().setTag(armedTag);
    if (world().settings().readInt(keys::Textures) == 1)
        if (Animation* anim = Anim.get()) anim->crossFade("BeartrapLive");
    playOnce(PlacedTrap);
}

// The player can still look about, but not walk, until the trap is taken apart.
void BearTrapLogic::catchPlayer() {
    snap();
    if (auto* effects = ScEFF ? ScEFF->get<ScreenEffects>() : nullptr) {
        effects->Blood = 1;
        effects->Hurt = true;
    }
    if (auto* fps = Player ? Player->get<MobileFPS>() : nullptr) fps->AbleToMove = false;
    if (auto* remover = RayB ? RayB->get<RayRemoveTraps>() : nullptr) remover->Trapped = true;
    setShown(CaughtLeg, true);
}

void BearTrapLogic::snapOnNothing() {
    snap();
    startSequence(RemoveAfterSnap());
}

void BearTrapLogic::snap() {
    if (!Noise.empty()) scene().instantiate(Noise, object().position(), object().rotation());
    TrappedPlayer = true;
    playOnce(AggroSound);
    if (Animation* anim = Anim.get(); anim && Clip) anim->play(Clip->name);
}

void BearTrapLogic::playOnce(const std::shared_ptr<AudioClip>& clip) {
    if (AudioSource* source = get<AudioSource>(); source && clip) source->playOneShot(clip);
}

void BearTrapLogic::reflect(Reflector<BearTrapLogic>& r) {
    using B = BearTrapLogic;
    r.field("Placed", &B::Placed).field("TrappedPlayer", &B::TrappedPlayer).field("PlayerHit", &B::PlayerHit);
    r.field("RayCaster", &B::RayCaster).field("RayDistance", &B::RayDistance);
    r.field("PlacedTrap", &B::PlacedTrap).field("AggroSound", &B::AggroSound);
    r.field("Anim", &B::Anim).field("Clip", &B::Clip).field("Noise", &B::Noise).field("CaughtLeg", &B::CaughtLeg);
    r.field("ScEFF", &B::ScEFF).field("RayB", &B::RayB).field("Player", &B::Player);
    r.op("ShootGun", &B::ShootGun);
}
ORV_COMPONENT(BearTrapLogic);

}  // namespace orv
