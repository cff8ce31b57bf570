/*
 * Plays a controller's states through a ClipPlayer and keeps track of which one is current. On
 * each frame advance() lets ready() rebuild the player if the controller was swapped, then enters
 * the default state or takes a transition, and lastly has the player move the clips and pose the
 * object. A state is entered through enter() alone, with an index that is good for both the
 * controller's list and the player's.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"

namespace orv {

// built_ shares ownership of the old controller, so a new one cannot turn up at the same address
// and pass for it.
bool Animator::ready() {
    if (controller == built_) return controller != nullptr;
    player_.clear();
    current_ = -1;
    built_ = controller;
    if (!controller) return false;
    // Never Once: the running time of a state that does not loop goes on past its clip's end, so
    // an exit time of 1.5 can still be reached.
    for (const auto& s : controller->states)
        player_.add(s.name, s.clip, s.loop ? WrapMode::Loop : WrapMode::ClampForever);
    return true;
}

float Animator::get(const std::string& name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? 0.0f : it->second.value;
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return current_ >= 0 ? player_.states()[current_]->name() : none;
}

double Animator::normalizedTime() const { return current_ >= 0 ? player_.states()[current_]->normalizedTime() : 0.0; }

void Animator::enter(int index, float duration, float normalizedTime) {
    AnimationState& s = *player_.states()[index];
    // A transition back into the current state passes 0 and so rewinds it; play()'s default of -1
    // lets it run on.
    if (index != current_ || normalizedTime >= 0) s.setNormalizedTime(normalizedTime >= 0 ? normalizedTime : 0);
    if (duration > 0) player_.crossFade(s, duration);
    else player_.play(s);
    current_ = index;
}

bool Animator::play(const std::string& state, float normalizedTime) {
    int index = ready() ? controller->indexOf(state) : -1;
    if (index < 0) {
        log("Animator on '", object().path(), "': no state '", state, "'");
        return false;
    }
    enter(index, 0, normalizedTime);
    return true;
}

bool Animator::crossFade(const std::string& state, float duration) {
    int index = ready() ? controller->indexOf(state) : -1;
    if (index < 0) {
        log("Animator on '", object().path(), "': no state '", state, "'");
        return false;
    }
    if (index != current_) enter(index, duration, 0);
    return true;
}

bool Animator::holds(const AnimatorController::Transition& t) const {
    using Test = AnimatorController::Condition::Test;
    if (t.hasExitTime && normalizedTime() < t.exitTime - 1e-6) return false;
    for (const auto& c : t.conditions) {
        float v = get(c.parameter);
        bool ok = false;
        switch (c.test) {
            case Test::True: ok = v != 0; break;
            case Test::False: ok = v == 0; break;
            case Test::Greater: ok = v > c.value; break;
            case Test::Less: ok = v < c.value; break;
            case Test::Equals: ok = v == c.value; break;
            case Test::NotEquals: ok = v != c.value; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::takeTransitions() {
    for (const auto& t : controller->states[current_].transitions) {
        // The first transition in list order that holds wins; triggers tested by those passed over
        // stay set.
        if (!holds(t)) continue;
        for (const auto& c : t.conditions)  // the triggers it tested are used up
            if (auto it = parameters_.find(c.parameter); it != parameters_.end() && it->second.trigger)
                it->second.value = 0;
        enter(t.to, t.duration, 0);
        return;
    }
}

void Animator::advance(float dt) {
    if (!ready()) return;
    if (current_ < 0) enter(controller->defaultState, 0, 0);
    else takeTransitions();
    // Written every frame, so a change of `speed` counts at once. The indexes match because state
    // names are unique: add() would reuse the slot of a repeated name.
    for (size_t i = 0; i < player_.states().size(); ++i)
        player_.states()[i]->speed = controller->states[i].speed * speed;
    player_.advance(object(), dt);
}

void Animator::reflect(Reflector<Animator>& r) {
    r.field("controller", &Animator::controller).field("speed", &Animator::speed);
    r.op("Play", &Animator::playOperation)
        .op("CrossFade", &Animator::crossFadeOperation)
        .op("SetTrigger", &Animator::setTriggerOperation)
        .op("ResetTrigger", &Animator::resetTriggerOperation);
}

ORV_COMPONENT(Animator);

}  // namespace orv
