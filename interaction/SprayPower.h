#pragma once
// The pepper spray's cloud. While the spray plays, every particle that
// touches something this frame hits it: a house enemy's eye (the objects
// "PepperOrvellaEye" and "PepperGrandpaEye", whose pepper hit components
// stun and blind the enemy), the mom spider, or the crow at its nest.
#include "engine/core/Component.h"

namespace orv {

class ParticleSystem;

class SprayPower : public Component {
public:
    void update() override;

    static void reflect(Reflector<SprayPower>& r);

private:
    void hit(SceneObject& o);
};

}  // namespace orv
