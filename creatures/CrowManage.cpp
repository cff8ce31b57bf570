/*
 * Pecking, blinding and feeding each start a timed sequence that brings the crow back to its idle
 * pose, while killing it takes effect at once. There is no update: the state lies in which objects
 * are shown, in Killed and HurtTemp, and in the name of the cage door. Killed can be set during a
 * wait, so Blinded and EatingFlight test it before they switch the pick-up collider on again.
 */
#include "creatures/CrowManage.h"

#include "enemies/EnemyController.h"
#include "engine/core/World.h"
#include "game/SettingsKeys.h"
#include "game/Show.h"
#include "player/Collaborators.h"
#include "player/ScreenEffects.h"

namespace orv {

namespace {
constexpr const char* openedName = "OpenedObject";
constexpr double peckTime = 1.5, blindTime = 3.5, eatTime = 8;

bool shown(const Ref<SceneObject>& o) { return o && o->activeSelf(); }
}  // namespace

void CrowManage::start() {
    if (!ScreenEffects_)
        if (SceneObject* effects = scene().findIncludingInactive("ScreenEffects"))
            ScreenEffects_ = effects->get<orv::ScreenEffects>();
    if (!EC) EC = findEnemyController(scene());
    state("CrowIdle");
}

void CrowManage::spawnNoise() {
    if (!Noise.empty() && SPNoise) scene().instantiate(Noise, SPNoise->position(), SPNoise->rotation());
}

void CrowManage::state(const char* name) {
    if (NestBird) NestBird->crossFade(name);
}

void CrowManage::playOnce(const std::shared_ptr<AudioClip>& clip) {
    if (Audio && clip) Audio->playOneShot(clip);
}

void CrowManage::AttemptSteal() {
    spawnNoise();
    if (ScreenEffects_) ScreenEffects_->FanHurt();
    state("Attack");
    playOnce(Attack);
    startSequence(BackToIdle());
}

void CrowManage::HurtDart() {
    spawnNoise();
    state("Attack");
    playOnce(Crow);
    startSequence(BackToIdle());
}

Sequence CrowManage::BackToIdle() {
    co_await wait(peckTime);
    state("CrowIdle");
}

void CrowManage::HurtBird() {
    spawnNoise();
    setShown(ColliderPickUp, false);
    HurtTemp = true;
    state("BlindedBird");
    playOnce(Crow);
    startSequence(Blinded());
}

Sequence CrowManage::Blinded() {
    co_await wait(blindTime);
    HurtTemp = false;
    state("CrowIdle");
    // A kill during the 3.5 seconds must leave the collider off, as KillAssBird set it.
    if (!Killed) setShown(ColliderPickUp, true);
}

// Three cases: with the crow dead the food is only shown, during its flight back the call is
// ignored, and otherwise the cage opens if needed and the crow flies out.
void CrowManage::FillPlate() {
    if (Killed) {
        setShown(PutFood, true);
        return;
    }
    if (shown(FlyToNest)) return;
    // The door's name records that it is open, so a second filling replays neither the clip nor
    // the sound.
    if (DoorBur && DoorBur->name() != openedName) {
        if (Animation* door = DoorBur->getInParent<Animation>()) door->play("BurDoorOpen");
        if (AudioSource* sound = DoorBur->get<AudioSource>()) sound->play();
        DoorBur->setName(openedName);
    }
    startSequence(EatingFlight());
}

// One bird object after another is shown for the flight out, the meal, the way back and the nest.
// If FlyEat lasted 2 seconds, the crow would eat from second 2 to second 10 and then fly for the
// length of CrowFlyBack; without Flying both flights take no time.
Sequence CrowManage::EatingFlight() {
    setShown(ColliderPickUp, false);
    setShown(PutFood, true);
    if (Flying) Flying->play("FlyEat");
    setShown(FlyToFood, true);
    setShown(NestBird, false);
    co_await wait(Flying ? Flying->getClipLength("FlyEat") : 0);
    setShown(FlyToFood, false);
    setShown(BirdEat, true);
    co_await wait(eatTime);
    if (!Killed) {
        setShown(BirdEat, false);
        setShown(FlyToNest, true);
        setShown(PutFood, false);
        if (Flying) Flying->play("CrowFlyBack");
    }
    co_await wait(Flying ? Flying->getClipLength("CrowFlyBack") : 0);
    // Tested again because the crow can also be killed during the flight back.
    if (Killed) co_return;
    setShown(NestBird, true);
    state("CrowIdle");
    setShown(FlyToNest, false);
    setShown(ColliderPickUp, true);
}

void CrowManage::KillAssBird() {
    Killed = true;
    setShown(ColliderPickUp, false);
    // Takes the bird on show, in the nest or at the food; in flight neither is, so no blood is
    // placed and no object is hidden.
    SceneObject* fallen = NestBird && NestBird->object().activeSelf() ? &NestBird->object()
                          : shown(BirdEat)                           ? BirdEat.get()
                                                                     : nullptr;
    if (fallen && BloodKill) {
        BloodKill->setPosition(fallen->position());
        BloodKill->setActive(true);
        fallen->setActive(false);
    }
    // The house enemies never forgive it.
    const SettingsStore& s = world().settings();
    EnemyController* ec = EC.get();
    const SceneObject* hunt = TH ? TH.get() : collab::holderOf(scene(), "TeddyHunt");
    if (s.readInt(keys::Orvella) == 1 && ec && ec->Orvella && ec->Orvella->activeSelf())
        collab::write(hunt, "TeddyHunt", "AlwaysAngry1", true);
    const int grandpa = s.readInt(keys::Grandpa);
    // Here 1 and 2 are treated alike and both need him active, whereas AtticSpider lets 1 count
    // while he is inactive.
    if ((grandpa == 1 || grandpa == 2) && ec && ec->Grandpa && ec->Grandpa->activeSelf())
        collab::write(hunt, "TeddyHunt", "AlwaysAngry2", true);
}

void CrowManage::reflect(Reflector<CrowManage>& r) {
    using C = CrowManage;
    r.field("NestBird", &C::NestBird).field("BirdEat", &C::BirdEat).field("Flying", &C::Flying);
    r.field("FlyToFood", &C::FlyToFood).field("FlyToNest", &C::FlyToNest).field("PutFood", &C::PutFood);
    r.field("Audio", &C::Audio).field("Attack", &C::Attack).field("Crow", &C::Crow);
    r.field("ScreenEffects", &C::ScreenEffects_).field("SPNoise", &C::SPNoise).field("Noise", &C::Noise);
    r.field("ColliderPickUp", &C::ColliderPickUp).field("BloodKill", &C::BloodKill).field("DoorBur", &C::DoorBur);
    r.field("Killed", &C::Killed).field("HurtTemp", &C::HurtTemp).field("TH", &C::TH).field("EC", &C::EC);
    r.op("AttemptSteal", &C::AttemptSteal).op("FillPlate", &C::FillPlate).op("HurtBird", &C::HurtBird);
    r.op("KillAssBird", &C::KillAssBird).op("HurtDart", &C::HurtDart);
}
ORV_COMPONENT(CrowManage);

}  // namespace orv
