/*
 * Moves, ages and removes particles each frame and emits new ones while a cycle runs. update()
 * passes the frame time to simulate(), which first advances the living particles and drops the
 * dead, then, if playing, turns elapsed time into births through emit(). play() resets the cycle;
 * stop() or the end of a cycle without loop only ends emission, so particles already alive go on.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>
#include <functional>

#include "engine/core/Assets.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace orv {

void ParticleSystem::reflect(Reflector<ParticleSystem>& r) {
    r.field("startColor", &ParticleSystem::startColor)
        .field("emissionRate", &ParticleSystem::emissionRate)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("duration", &ParticleSystem::duration)
        .field("loop", &ParticleSystem::loop)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("shapeAngle", &ParticleSystem::shapeAngle)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("additive", &ParticleSystem::additive)
        .field("material", &ParticleSystem::material);
    r.op("play", &ParticleSystem::play).op("stop", &ParticleSystem::stop).op("clear", &ParticleSystem::clear);
}
ORV_COMPONENT(ParticleSystem);

void ParticleSystem::onEnable() {
    if (playOnAwake) play();
}

void ParticleSystem::update() { simulate(time().deltaTime); }

void ParticleSystem::play() {
    if (!seeded_) {
        // Its own draws, so that particles never shift the game's random sequence.
        random_.seed(std::hash<std::string>()(object().path()) ^ time().frameCount);
        seeded_ = true;
    }
    playing_ = true;
    finished_ = false;
    elapsed_ = 0;
    emitDebt_ = 0;
}

void ParticleSystem::stop() {
    playing_ = false;
    // With finished_ false as well, isPlaying() turns false at once even while particles are
    // alive.
    finished_ = false;
}

void ParticleSystem::clear() { particles_.clear(); }

vec4 ParticleSystem::colorOf(const Particle& p) const {
    // With a lifetime of 5, an age of 0.25 gives t = 0.05 and half the alpha. A particle without a
    // lifetime counts as at its end and is fully transparent.
    float t = p.lifetime > 0 ? p.age / p.lifetime : 1;
    float fade = math::clamp01(t / 0.1f) * math::clamp01((1 - t) / 0.33f);
    return vec4(vec3(startColor), startColor.w * fade);
}

void ParticleSystem::emit(float age) {
    // A direction inside the cone, uniform over the cone's cap.
    float cosMax = std::cos(glm::radians(glm::clamp(shapeAngle, 0.0f, 180.0f)));
    // Equal steps in z cover equal areas of a sphere, so a uniform z spreads directions evenly; a
    // uniform angle from the axis would crowd them near it.
    float z = random_.range(cosMax, 1.0f);
    float a = random_.range(0.0f, 6.2831853f);
    float s = std::sqrt(std::max(0.0f, 1 - z * z));
    vec3 dir = object().rotation() * vec3(s * std::cos(a), s * std::sin(a), z);
    const vec3 velocity = dir * startSpeed;
    particles_.push_back({object().position() + velocity * age, velocity, age, lifetime, startSize});
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0) return;
    const vec3 gravity(0, -9.81f * gravityModifier, 0);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    elapsed_ += dt;
    float emitting = dt;
    if (!loop && elapsed_ >= duration) {
        // Only the part of the step before the end emits: with duration 5, a step of 0.05 that
        // reaches 5.02 emits for 0.03.
        emitting = std::max(0.0f, dt - (elapsed_ - duration));
        playing_ = false;
        finished_ = true;
    }
    emitDebt_ += emissionRate * emitting;
    // The fraction is carried over: at 10 a second and steps of 0.016 the debt grows by 0.16, and
    // the seventh step gives the first particle.
    const int born = int(emitDebt_);
    emitDebt_ -= float(born);
    // Spread over the step, so that a long frame does not emit one clump.
    for (int k = 0; k < born && int(particles_.size()) < maxParticles; ++k) emit(emitting * (float(k) + 0.5f) / float(born));
}

}  // namespace orv
