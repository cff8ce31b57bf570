#pragma once
// A freeze trap put down by the player. It arms itself once it lies on a
// floor (indoor boards, creaking boards or the gravel outside); armed, the
// first thing that stands in it sets it off: the player is frozen for a
// while, a house enemy is stunned and then knocked out, the mom spider is
// hit, the crawling mom is frozen. It fires once, and can be picked up
// again 5 s later (a trap put down again is a fresh one).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Material.h"
#include "engine/core/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace orv {

class Freezing : public Component {
public:
    bool Prepared = false;  // armed
    bool Triggerd = false;  // fired
    Ref<MeshRenderer> FreezeTrap;
    std::shared_ptr<Texture> ReadyToFreeze, OldText;  // armed and spent looks
    Ref<ParticleSystem> FrozeEffect;                   // with its audio source
    Ref<SceneObject> ScEFF, EnemyStuff;  // "ScreenEffects" and "EnemyController", looked up every frame

    void update() override;
    void onTriggerStay(Collider& other) override;

    static void reflect(Reflector<Freezing>& r);

private:
    bool fireOn(SceneObject& o);
    void fire();
    void setTexture(const std::shared_ptr<Texture>& t);
    Sequence Pickable();
};

}  // namespace orv
