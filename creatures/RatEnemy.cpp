#include "creatures/RatEnemy.h"

#include "engine/core/World.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "player/ScreenEffects.h"

namespace orv {

namespace {

constexpr float dashSpeed = 5;
constexpr float shortestDash = 1;  // a nearer point is no dash
constexpr double biteEvery = 2;
constexpr float fled = 120, trodOn = 100;  // WaitingTime after a bite, a shot / an enemy's foot

// The same for every run of the same seed, different for each rat.
uint64_t seedFor(uint64_t gameSeed, const std::string& name) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return gameSeed ^ h;
}

}  // namespace

void RatEnemy::start() {
    random_.seed(seedFor(world().config().seed, object().name()));
    WaitingTime = fled;  // the first dash comes at once
    if (!ScreenEffects_)
        if (SceneObject* effects = scene().findIncludingInactive("ScreenEffects"))
            ScreenEffects_ = effects->get<orv::ScreenEffects>();
}

void RatEnemy::update() {
    if (WaitStatus) waitAndPick();
    if (HasToTravel) travel();
    if (!HasToTravel && !WaitStatus) {
        setVolume(true);
        WaitStatus = true;
    }
    if (Anim && Agent) {
        vec3 v = Agent->velocity();
        const char* state = glm::dot(v, v) < 1e-10f ? "Idle" : "Run";
        if (!Anim->isPlaying(state)) Anim->crossFade(state);
    }
}

void RatEnemy::waitAndPick() {
    WaitingTime += time().deltaTime;
    if (Agent) Agent->speed = 0;
    if (WaitingTime < WaitingTimer || !pickTarget()) return;
    if (Agent) Agent->speed = dashSpeed;
    WaitingTime = 0;
    WaitStatus = false;
    HasToTravel = true;
}

// A random point within Radius, brought onto the navigation mesh; one too
// near is refused and another is drawn next frame.
bool RatEnemy::pickTarget() {
    NavigationWorld* nav = world().service<NavigationWorld>();
    if (!nav || !Agent) return false;
    // Drawn inside the sphere, but at the rat's own height: a point above or
    // below would find the floor of the next storey as well.
    vec3 offset;
    do {
        offset = vec3(random_.range(-1.0f, 1.0f), random_.range(-1.0f, 1.0f), random_.range(-1.0f, 1.0f));
    } while (glm::dot(offset, offset) > 1);
    offset.y = 0;
    const vec3 here = object().position();
    std::optional<NavHit> hit = nav->samplePosition(here + offset * Radius, Radius);
    if (!hit || glm::distance(hit->position, here) <= shortestDash) return false;
    return Agent->setDestination(hit->position);
}

// Running, its volume is off: nothing is bitten in passing. Arrived, it
// waits with the volume on again, so it can be touched.
void RatEnemy::travel() {
    NavMeshAgent* agent = Agent.get();
    if (!agent) return;
    vec3 v = agent->velocity();
    bool running = agent->remainingDistance() > agent->stoppingDistance && glm::dot(v, v) > 0.01f;
    if (running) {
        setVolume(false);
    } else if (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance) {
        WaitStatus = true;
        HasToTravel = false;
        setVolume(true);
    }
}

void RatEnemy::onTriggerEnter(Collider& other) {
    const SceneObject& o = other.object();
    if (o.compareTag("Player") && CanHit) {
        if (ScreenEffects_) ScreenEffects_->FanHurt();
        if (!NoiseOBJ.empty()) scene().instantiate(NoiseOBJ, object().position(), object().rotation());
        WaitingTime = fled;
        playOnce(RatSound);
        CanHit = false;
        startSequence(BiteAgain());
    } else if (o.compareTag("orvella") || o.compareTag("granpa")) {
        WaitingTime = trodOn;
        playOnce(RatDie);
    }
}

Sequence RatEnemy::BiteAgain() {
    co_await wait(biteEvery);
    CanHit = true;
}

void RatEnemy::setVolume(bool on) {
    if (BoxCollider* box = object().get<BoxCollider>()) box->setEnabled(on);
}

void RatEnemy::playOnce(const std::shared_ptr<AudioClip>& clip) {
    if (AudioSource* source = object().get<AudioSource>(); source && clip) source->playOneShot(clip);
}

void RatEnemy::reflect(Reflector<RatEnemy>& r) {
    r.field("Agent", &RatEnemy::Agent)
        .field("WaitingTime", &RatEnemy::WaitingTime)
        .field("WaitingTimer", &RatEnemy::WaitingTimer)
        .field("WaitStatus", &RatEnemy::WaitStatus)
        .field("HasToTravel", &RatEnemy::HasToTravel)
        .field("Anim", &RatEnemy::Anim)
        .field("Radius", &RatEnemy::Radius)
        .field("RatSound", &RatEnemy::RatSound)
        .field("RatDie", &RatEnemy::RatDie)
        .field("CanHit", &RatEnemy::CanHit)
        .field("NoiseOBJ", &RatEnemy::NoiseOBJ)
        .field("ScreenEffects", &RatEnemy::ScreenEffects_);
}
ORV_COMPONENT(RatEnemy);

}  // namespace orv
