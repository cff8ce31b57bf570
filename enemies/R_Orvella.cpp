/*
 * Times a ragdoll's removal. The sequence begun in start waits, prepares the materials, hides the
 * listed objects, calls onFade and destroys the object three seconds later. Fadin connects it to
 * update, which does nothing until the flag is set and then lowers both alphas each frame.
 */
#include "enemies/R_Orvella.h"

#include <memory>

#include "engine/core/Material.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace orv {

void makeFadable(MeshRenderer& renderer) {
    // A renderer without a material gets a default one, so update has something to colour.
    auto own = renderer.material ? std::make_shared<Material>(*renderer.material) : std::make_shared<Material>();
    own->mainTexture = nullptr;
    own->shader = "Transparent";
    renderer.material = std::move(own);
}

void R_Orvella::start() { startSequence(GoneTimer()); }

Sequence R_Orvella::GoneTimer() {
    co_await wait(TimerGone);
    // No wait lies between this and the material swap below, so update cannot tint a material that
    // is still shared.
    Fadin = true;
    for (const Ref<MeshRenderer>* r : {&Skin, &F1, &F2})
        if (MeshRenderer* renderer = r->get()) makeFadable(*renderer);
    for (const Ref<SceneObject>& o : ObjectsDisable)
        if (SceneObject* p = o.get()) p->setActive(false);
    onFade();
    co_await wait(3);
    scene().destroy(&object());
}

void R_Orvella::update() {
    if (!Fadin) return;
    // At the default 0.2 a second, a frame of 0.05 s takes 0.01 off each alpha, and the clamp
    // stops them at 0.
    const float fade = TimerFade * time().deltaTime;
    SkinC.w = math::clamp01(SkinC.w - fade);
    FC.w = math::clamp01(FC.w - fade);
    if (MeshRenderer* skin = Skin.get(); skin && skin->material) skin->material->color = SkinC;
    for (const Ref<MeshRenderer>* r : {&F1, &F2})
        if (MeshRenderer* renderer = r->get(); renderer && renderer->material) renderer->material->color = FC;
}

void R_Orvella::reflect(Reflector<R_Orvella>& r) {
    r.field("ObjectsDisable", &R_Orvella::ObjectsDisable)
        .field("Skin", &R_Orvella::Skin)
        .field("F1", &R_Orvella::F1)
        .field("F2", &R_Orvella::F2)
        .field("SkinC", &R_Orvella::SkinC)
        .field("FC", &R_Orvella::FC)
        .field("TimerFade", &R_Orvella::TimerFade)
        .field("TimerGone", &R_Orvella::TimerGone)
        .field("Fadin", &R_Orvella::Fadin);
}
ORV_COMPONENT(R_Orvella);

}  // namespace orv
