#pragma once
// Billboard particles (dust, smoke, sparks, blood). Simulated by the game
// loop, headless too; the windowed renderer draws them as camera-facing quads,
// soft round spots unless the material has a texture. Particles leave from the
// object's position inside a cone around its forward axis and live in world
// space; they fade in over the first tenth of their life and out over the last
// third.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Material.h"
#include "engine/core/Random.h"

namespace orv {

class ParticleSystem : public Component {
public:
    vec4 startColor{1};
    float emissionRate = 10;  // particles a second
    float lifetime = 5;       // seconds
    float startSpeed = 5;     // metres a second
    float startSize = 1;      // metres
    float duration = 5;       // seconds of emission in one cycle
    bool loop = true;
    bool playOnAwake = true;  // plays each time it is enabled
    float shapeAngle = 25;    // half angle of the emission cone, degrees
    float gravityModifier = 0;
    int maxParticles = 1000;
    bool additive = false;               // added to the picture (sparks, glow) rather than blended
    std::shared_ptr<Material> material;  // optional: texture and tint

    struct Particle {
        vec3 position{0}, velocity{0};
        float age = 0, lifetime = 1, size = 1;
    };

    void play();   // starts a cycle from the beginning
    void stop();   // stops emitting at once; living particles finish their lives
    void clear();  // removes every particle
    // Emitting, or past the end of a cycle that is not looped with particles
    // still alive; false from stop() on.
    bool isPlaying() const { return playing_ || (finished_ && !particles_.empty()); }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    vec4 colorOf(const Particle& p) const;
    // Advances the particles by `dt` seconds (the frame's update does it).
    void simulate(float dt);

    void onEnable() override;
    void update() override;
    static void reflect(Reflector<ParticleSystem>& r);

private:
    void emit(float age);  // born `age` seconds ago
    std::vector<Particle> particles_;
    bool playing_ = false, finished_ = false;
    float elapsed_ = 0, emitDebt_ = 0;
    Random random_;
    bool seeded_ = false;
};

}  // namespace orv
