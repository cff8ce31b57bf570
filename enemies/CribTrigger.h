#pragma once
// The crib in the nursery, where the teddy belongs. Put the teddy in and the
// house calms down: the enemies are sent to their places by the crib and a
// chase ends; the teddy fades away and the ghost girl Velmira appears for a
// moment in her glow and smoke. Once she has gone, "Teddied" records the gift
// for the door ending.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Material.h"
#include "engine/render/ParticleSystem.h"

namespace orv {

class CribTrigger : public Component {
public:
    std::shared_ptr<Material> TeddyM;
    vec4 StartTeddy{1};  // the teddy's colour; its alpha fades
    std::shared_ptr<Material> VelmiraBodyM, VelmiraHairM;
    vec4 StartVelmiraBody{1, 1, 1, 0}, StartVelmiraHair{1, 1, 1, 0};  // their alphas fade
    Ref<SceneObject> Velmira, GlowEffect;
    Ref<ParticleSystem> Smoke;
    bool TeddyFade = false;
    bool VelmiraFades = false;  // fading in (true) or out
    float SpeedFadeVelmira = 0.5f, SpeedFadeVelmiraH = 0.2f;  // alpha a second
    Ref<SceneObject> TeddyObj;
    Ref<SceneObject> Orvella, Grandpa;
    Ref<SceneObject> Pos1, Pos2;  // where each is sent

    Sequence VelmiraTimer();

    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

    static void reflect(Reflector<CribTrigger>& r);

private:
    void sendAway(SceneObject* enemy, const SceneObject* to, const char* aiType, const char* eyesType);
};

}  // namespace orv
