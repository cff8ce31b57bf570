/*
 * Runs the life of a frozen doll. start makes the pieces ignore the body and starts the melt
 * timer; a landing may break the doll before that timer ends, and the timer then removes the loose
 * pieces along with the root.
 */
#include "enemies/Freeze_Orvella.h"

#include "enemies/NoisyDrop.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace orv {

// Until it breaks the doll is one block: its pieces do not push its body.
void Freeze_Orvella::start() {
    // Every piece collider is paired with every body collider: 8 against 2 makes 16 ignored pairs.
    for (const Ref<SceneObject>& part : Parts)
        if (SceneObject* p = part.get())
            for (Collider* piece : p->getAll<Collider>())
                for (Collider* body : object().getAll<Collider>()) Physics::ignoreCollision(*piece, *body);
    startSequence(MeltTimer());
}

Sequence Freeze_Orvella::MeltTimer() {
    // Counted from start, not from the break: with 30 seconds, a doll broken at 25 leaves its
    // pieces for 5 more.
    co_await wait(TimerGone);
    // breakApart detaches the pieces, so destroying the root alone would leave them behind.
    for (const Ref<SceneObject>& part : Parts) scene().destroy(part.get());
    scene().destroy(ParentOfIt.get());
}

void Freeze_Orvella::onTriggerEnter(Collider& other) {
    if (!Broke && isLandingTag(other.object())) breakApart();
}

void Freeze_Orvella::playBreak() {
    Broke = true;
    if (auto* source = get<AudioSource>(); source && FrostBreak) source->playOneShot(FrostBreak);
}

void Freeze_Orvella::breakApart() {
    playBreak();
    static const int itemLayer = *layers::index("Item");
    for (const Ref<SceneObject>& p : Parts) {
        SceneObject* part = p.get();
        if (!part) continue;
        if (Collider* top = CollTop.get()) top->setEnabled(true);
        // A kinematic body ignores gravity and impacts; clearing the flag lets the piece fall.
        if (auto* body = part->get<Rigidbody>()) body->isKinematic = false;
        part->setParent(nullptr);
        part->setLayer(itemLayer);
        if (SceneObject* impact = ImpactB.get()) impact->setActive(true);
    }
}

void Freeze_Orvella::reflect(Reflector<Freeze_Orvella>& r) {
    r.field("Parts", &Freeze_Orvella::Parts)
        .field("ParentOfIt", &Freeze_Orvella::ParentOfIt)
        .field("FrostBreak", &Freeze_Orvella::FrostBreak)
        .field("Broke", &Freeze_Orvella::Broke)
        .field("TimerGone", &Freeze_Orvella::TimerGone)
        .field("ImpactB", &Freeze_Orvella::ImpactB)
        .field("CollTop", &Freeze_Orvella::CollTop);
}
ORV_COMPONENT(Freeze_Orvella);

}  // namespace orv
