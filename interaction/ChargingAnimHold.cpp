/*
 * Carries out the steps of charging a baton. PlayIt starts the clip; the other operations mark the
 * coil busy or free, give the charge and hand the baton over, and they rely on being called in
 * that order. Links to the ray and the player's status are looked up at start if the scene left
 * them empty.
 */
#include "interaction/ChargingAnimHold.h"

#include "engine/anim/Animation.h"
#include "game/ItemSpawn.h"
#include "game/PlayerStatus.h"
#include "interaction/PickRay.h"

namespace orv {

namespace {
constexpr float batonNumber = 12;
}

void ChargingAnimHold::start() {
    if (!Ray_) Ray_ = scene().findComponent<PickRay>(true);
    if (!Status) Status = scene().findComponent<PlayerStatus>(true);
}

void ChargingAnimHold::PlayIt() {
    if (Animation* anim = object().get<Animation>()) anim->play("RechargeBaton");
}

void ChargingAnimHold::GivePoints() {
    // Sets the charge to 2 and does not add to it, so a second call gives no more.
    if (PickRay* ray = Ray_.get()) ray->ChargePoints = 2;
}

// A dead player cannot take the baton: it stays on the floor by the coil.
void ChargingAnimHold::RayPickBaton() {
    PlayerStatus* status = Status.get();
    // With no status found, the baton is dropped as for a dead player.
    if (status && !status->Killed) {
        if (PickRay* ray = Ray_.get()) ray->PickBaton();
        return;
    }
    if (Item.empty()) return;
    SceneObject* copy = scene().instantiate(Item, object().position(), object().rotation());
    if (ItemSpawn* spawn = copy ? copy->get<ItemSpawn>() : nullptr) spawn->CountItem = batonNumber;
}

void ChargingAnimHold::reflect(Reflector<ChargingAnimHold>& r) {
    r.field("Ray_", &ChargingAnimHold::Ray_).field("IsLoading", &ChargingAnimHold::IsLoading);
    r.field("Status", &ChargingAnimHold::Status).field("Item", &ChargingAnimHold::Item);
    r.op("PlayIt", &ChargingAnimHold::PlayIt)
        .op("StartCharge", &ChargingAnimHold::StartCharge)
        .op("GivePoints", &ChargingAnimHold::GivePoints)
        .op("StopCharge", &ChargingAnimHold::StopCharge)
        .op("RayPickBaton", &ChargingAnimHold::RayPickBaton);
}

ORV_COMPONENT(ChargingAnimHold);

}  // namespace orv
