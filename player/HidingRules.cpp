/*
 * Applies the sight rules of hiding by reading an enemy's eyes and writing the outcome into its
 * AI. A Watcher is built from either end, finding the eyes below an enemy or the AI above the
 * eyes. It then holds raw pointers to both, so it should not be kept beyond the call that makes
 * it. Either half may be absent: reads then give false or 0, and writes are dropped.
 */
#include "player/HidingRules.h"

#include <initializer_list>

#include "player/Collaborators.h"

namespace orv::hiding {

namespace {

// An enemy has lost the player once its eyes have gone this long without them.
constexpr float lostAfter = 0.7f;

Component* firstOf(const SceneObject* o, std::initializer_list<const char*> types) {
    for (const char* t : types)
        if (Component* c = collab::find(o, t)) return c;
    return nullptr;
}

Component* eyesOf(const SceneObject* o) { return firstOf(o, {"Eyes_Orvella", "Eyes_Grandpa"}); }
Component* aiOf(const SceneObject* o) { return firstOf(o, {"AI_Orvella", "AI_Grandpa"}); }

// Depth first, the object itself before its children, so the first eyes found win.
Component* eyesBelow(const SceneObject* o) {
    if (Component* c = eyesOf(o)) return c;
    for (const SceneObject* child : o->children())
        if (Component* c = eyesBelow(child)) return c;
    return nullptr;
}

// A missing component or a value that is not a boolean counts as false.
bool readBool(Component* c, const char* field) {
    Json v = c ? collab::read(&c->object(), c->type().name, field) : Json();
    return v.is_boolean() && v.get<bool>();
}

}  // namespace

Watcher Watcher::fromEnemy(const SceneObject* enemy) {
    Watcher w;
    if (!enemy) return w;
    w.ai_ = aiOf(enemy);
    w.eyes_ = eyesBelow(enemy);
    return w;
}

Watcher Watcher::fromEyes(const SceneObject* eyes) {
    Watcher w;
    if (!eyes) return w;
    w.eyes_ = eyesOf(eyes);
    // Climbs from the eyes and stops at the nearest ancestor with an AI.
    for (const SceneObject* o = eyes; o && !w.ai_; o = o->parent()) w.ai_ = aiOf(o);
    return w;
}

bool Watcher::seeing() const { return readBool(eyes_, "Seeing"); }

float Watcher::timerStopVision() const {
    Json v = eyes_ ? collab::read(&eyes_->object(), eyes_->type().name, "TimerStopVision") : Json();
    return v.is_number() ? v.get<float>() : 0;
}

void Watcher::setAi(const char* field, const Json& value) const {
    if (ai_) collab::write(&ai_->object(), ai_->type().name, field, value);
}

void Watcher::setPlayerSpotted(bool spotted) const {
    if (eyes_) collab::write(&eyes_->object(), eyes_->type().name, "PlayerSpotted", spotted);
}

void Watcher::seeingRule() const {
    if (!eyes_) return;
    // Seeing with the timer at 0.3 marks the player spotted; not seeing at 1.2 marks them lost;
    // not seeing at 0.4 changes nothing, since the enemy has only just looked away.
    if (seeing() && timerStopVision() < lostAfter) setPlayerSpotted(true);
    else if (!seeing() && timerStopVision() > lostAfter) setAi("UnSeenPlayer", true);
}

void Watcher::lostSightRule() const {
    if (eyes_ && !seeing() && timerStopVision() > lostAfter) setAi("UnSeenPlayer", true);
}

void Watcher::closetRule() const {
    if (seeing() || readBool(ai_, "IsAngry")) setAi("CanOpenClosets", true);
}

void Watcher::forget() const {
    setAi("CanOpenClosets", false);
    setAi("UnSeenPlayer", false);
}

void Watcher::clearUnseen() const { setAi("UnSeenPlayer", false); }

void Watcher::tellPosition(vec3 position) const { setAi("PlayerPos", Json::array({position.x, position.y, position.z})); }

void forBoth(const Ref<SceneObject>& orvella, const Ref<SceneObject>& grandpa, void (Watcher::*rule)() const,
             bool fromEyes) {
    for (const Ref<SceneObject>* enemy : {&orvella, &grandpa}) {
        Watcher w = fromEyes ? Watcher::fromEyes(enemy->get()) : Watcher::fromEnemy(enemy->get());
        (w.*rule)();
    }
}

}  // namespace orv::hiding
