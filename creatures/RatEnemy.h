#pragma once
// A rat of the cellar ("Rat1", "Rat2"): it sits still for WaitingTimer
// seconds, then dashes to a random point of the navigation mesh nearby. It
// bites a player who touches it (a short hurt and a noise the house enemies
// hear) and runs off; a house enemy's foot makes it squeak and run, and a shot
// scares it away (the weapons set WaitingTime to 120). It cannot be killed.
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"

namespace orv {

class ScreenEffects;

class RatEnemy : public Component {
public:
    Ref<NavMeshAgent> Agent;
    float WaitingTime = 120;  // waited so far; at WaitingTimer or above it dashes off
    float WaitingTimer = 8;
    bool WaitStatus = false;
    bool HasToTravel = false;
    Ref<Animation> Anim;  // "Idle" and "Run"
    float Radius = 4;     // how far a dash may go
    std::shared_ptr<AudioClip> RatSound, RatDie;  // the bite, the squeak
    bool CanHit = true;
    Template NoiseOBJ;  // the noise of a bite
    Ref<orv::ScreenEffects> ScreenEffects_;

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<RatEnemy>& r);

private:
    void waitAndPick();
    void travel();
    bool pickTarget();
    void setVolume(bool on);
    void playOnce(const std::shared_ptr<AudioClip>& clip);
    Sequence BiteAgain();
    Random random_;  // its own draws, so that the rats leave the game's other draws as they were
};

}  // namespace orv
