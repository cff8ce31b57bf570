/*
 * Opens the door in two stages from two independent conditions. ClickButton leads to CanPush
 * through a short delay, while the trigger callbacks keep IsClose current. The update method waits
 * for both, plays the wide opening and destroys its own object, so that happens once.
 */
#include "interaction/PushSecretDoorTrigger.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

namespace orv {

void PushSecretDoorTrigger::ClickButton() {
    if (PushDoor) PushDoor->play("SecretDoorOpenLittle");
    startSequence(Ajar());
}

Sequence PushSecretDoorTrigger::Ajar() {
    // With the player already inside, update would otherwise replace the "SecretDoorOpenLittle"
    // animation almost at once.
    co_await wait(0.2f);
    CanPush = true;
}

void PushSecretDoorTrigger::update() {
    if (!IsClose || !CanPush) return;
    if (PushDoor) PushDoor->play("SecretDoorOpen");
    scene().destroy(&object());
}

void PushSecretDoorTrigger::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("Player")) IsClose = true;
}

void PushSecretDoorTrigger::onTriggerStay(Collider& other) {
    if (other.object().compareTag("Player")) IsClose = true;
}

void PushSecretDoorTrigger::onTriggerExit(Collider& other) {
    if (other.object().compareTag("Player")) IsClose = false;
}

void PushSecretDoorTrigger::reflect(Reflector<PushSecretDoorTrigger>& r) {
    r.field("IsClose", &PushSecretDoorTrigger::IsClose).field("PushDoor", &PushSecretDoorTrigger::PushDoor);
    r.field("CanPush", &PushSecretDoorTrigger::CanPush);
    r.op("ClickButton", &PushSecretDoorTrigger::ClickButton);
}

ORV_COMPONENT(PushSecretDoorTrigger);

}  // namespace orv
