#pragma once
// A state machine of clips, played by state name (see AnimatorController.h
// for the definition and its transitions).
//
//   animator->setFloat("Speed", 2);
//   animator->crossFade("Walk", 0.2f);
//   if (animator->isInState("Attack") && animator->normalizedTime() >= 1) ...
//
// It enters the default state on its first frame. Once a frame, before the clips
// move, the current state's transitions are checked (one taken at most);
// then the clips advance, blend and fire their events like an Animation's.
// The current state is the one it is in or fading into.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"

namespace orv {

class Animator : public Component {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;  // times every state's own speed

    Animator() = default;
    // A spawned copy starts afresh: its own parameters, no state yet.
    Animator(const Animator& o) : Component(o), controller(o.controller), speed(o.speed) {}

    // Jumps to a state. normalizedTime < 0: from its start, or on from where
    // it is when it is the current state already.
    bool play(const std::string& state, float normalizedTime = -1);
    // Fades into a state from its start over `duration` seconds; nothing when
    // it is the current state already.
    bool crossFade(const std::string& state, float duration = 0.25f);

    void setBool(const std::string& name, bool value) { set(name, value ? 1.0f : 0.0f); }
    void setFloat(const std::string& name, float value) { set(name, value); }
    void setInteger(const std::string& name, int value) { set(name, float(value)); }
    // Set until a transition testing it is taken.
    void setTrigger(const std::string& name) { set(name, 1, true); }
    void resetTrigger(const std::string& name) { set(name, 0, true); }
    bool getBool(const std::string& name) const { return get(name) != 0; }
    float getFloat(const std::string& name) const { return get(name); }
    int getInteger(const std::string& name) const { return int(get(name)); }

    // Empty before the first state is entered.
    const std::string& currentState() const;
    bool isInState(const std::string& state) const { return current_ >= 0 && currentState() == state; }
    // Time in the current state, in lengths of its clip.
    double normalizedTime() const;

    // The animation service's frame.
    void advance(float dt);

    static void reflect(Reflector<Animator>& r);

private:
    struct Parameter {
        float value = 0;  // bools and triggers as 0 or 1
        bool trigger = false;
    };
    void set(const std::string& name, float value, bool trigger = false) { parameters_[name] = {value, trigger}; }
    float get(const std::string& name) const;
    bool ready();  // the player's states match the controller
    void enter(int index, float duration, float normalizedTime);
    bool holds(const AnimatorController::Transition& t) const;
    void takeTransitions();
    void playOperation(std::string state) { play(state); }
    void crossFadeOperation(std::string state) { crossFade(state); }
    void setTriggerOperation(std::string name) { setTrigger(name); }
    void resetTriggerOperation(std::string name) { resetTrigger(name); }

    std::unordered_map<std::string, Parameter> parameters_;
    ClipPlayer player_;
    std::shared_ptr<AnimatorController> built_;  // the controller the player's states come from
    int current_ = -1;
};

}  // namespace orv
