/*
 * Runs a freeze trap from its trigger contacts. The first floor contact arms it; from then on
 * onTriggerStay offers each contact to fireOn, which both decides whether the trap goes off and
 * deals the effect, and fire then spends the trap. Prepared and Triggerd carry this state and are
 * not cleared here, so the steps run one way.
 */
#include "interaction/Freezing.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "interaction/WeaponReach.h"
#include "player/Collaborators.h"

namespace orv {

namespace {

constexpr double pickableAfter = 5;

bool isFloor(const SceneObject& o) { return o.compareTag("golv") || o.compareTag("grus") || o.compareTag("Noice"); }

void moveTo(SceneObject& o, const char* layer) {
    if (auto i = layers::index(layer)) o.setLayer(*i);
}

// A value that is not a boolean counts as false, so a flag that cannot be read does not hold the
// trap back.
bool readBool(const SceneObject* o, std::string_view type, std::string_view field) {
    Json v = collab::read(o, type, field);
    return v.is_boolean() && v.get<bool>();
}

}  // namespace

void Freezing::update() {
    ScEFF = scene().findIncludingInactive("ScreenEffects");
    EnemyStuff = scene().findIncludingInactive("EnemyController");
}

void Freezing::onTriggerStay(Collider& other) {
    SceneObject& o = other.object();
    if (!Prepared) {
        if (!isFloor(o)) return;
        Prepared = true;
        setTexture(ReadyToFreeze);
        moveTo(object(), "Default");
        return;
    }
    if (!Triggerd && fireOn(o)) fire();
}

// Whether `o` sets the trap off, and what it does to it.
bool Freezing::fireOn(SceneObject& o) {
    if (o.compareTag("Player")) {
        // An already frozen player leaves the trap armed, and the test is repeated as long as the
        // contact lasts.
        if (readBool(ScEFF.get(), "ScreenEffects", "Frozen")) return false;
        moveTo(object(), "Item");
        collab::call(ScEFF.get(), "ScreenEffects", "FrozePlayer");
        return true;
    }
    if (o.compareTag("spiderMom")) {
        if (!weapons::flagOf(&o, "AI_MomSpider", "IsHit")) weapons::callOn(&o, "AI_MomSpider", "HitMom");
    } else if (o.compareTag("orvella") || o.compareTag("granpa")) {
        const bool her = o.compareTag("orvella");
        const char* ai = her ? "AI_Orvella" : "AI_Grandpa";
        const bool killed = readBool(EnemyStuff.get(), "EnemyController", her ? "OrvellaKilled" : "GrandpaKilled");
        // These tests guard the effect alone: an enemy that is dying, killed or has caught the
        // player is not frozen, yet the trap is still spent. A killed mom, by contrast, falls
        // through to the last branch and leaves it armed.
        if (!killed && !weapons::flagOf(&o, ai, "IsDying") && !weapons::flagOf(&o, ai, "CaughtPlayer"))
            weapons::callOn(&o, ai, "FrozenEnemy");
    } else if (o.compareTag("mom") && !readBool(EnemyStuff.get(), "EnemyController", "MomKilled")) {
        collab::call(EnemyStuff.get(), "EnemyController", "MomFroze");
    } else {
        return false;
    }
    moveTo(object(), "Item");
    return true;
}

void Freezing::fire() {
    Triggerd = true;
    if (ParticleSystem* effect = FrozeEffect.get()) {
        effect->play();
        if (AudioSource* sound = effect->object().get<AudioSource>()) sound->play();
    }
    setTexture(OldText);
    // Without its tag for these 5 seconds, the trap is not recognised as a "freezetrap" until
    // Pickable gives the tag back.
    object().setTag("Untagged");
    startSequence(Pickable());
}

Sequence Freezing::Pickable() {
    co_await wait(pickableAfter);
    object().setTag("freezetrap");
}

void Freezing::setTexture(const std::shared_ptr<Texture>& t) {
    MeshRenderer* r = FreezeTrap.get();
    if (!r || !t) return;
    // Its own copy: every trap shares the template's material.
    auto own = r->material ? std::make_shared<Material>(*r->material) : std::make_shared<Material>();
    own->mainTexture = t;
    r->material = std::move(own);
}

void Freezing::reflect(Reflector<Freezing>& r) {
    r.field("Prepared", &Freezing::Prepared).field("Triggerd", &Freezing::Triggerd);
    r.field("FreezeTrap", &Freezing::FreezeTrap).field("ReadyToFreeze", &Freezing::ReadyToFreeze);
    r.field("OldText", &Freezing::OldText).field("FrozeEffect", &Freezing::FrozeEffect);
    r.field("ScEFF", &Freezing::ScEFF).field("EnemyStuff", &Freezing::EnemyStuff);
}
ORV_COMPONENT(Freezing);

}  // namespace orv
