/*
 * Shrinks a web as RemoveAttempt wears ValueWeb down, and destroys it once the value falls below
 * zero.
 */
#include "creatures/WebLogic.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "player/MobileFPS.h"

namespace orv {

// Scaled by frame time, so it is meant to be called every frame of the effort.
void WebLogic::RemoveAttempt() { ValueWeb -= RemoveSpeed * time().deltaTime; }

void WebLogic::start() {
    if (!Anim) Anim = object().get<Animation>();
    if (!WebT) WebT = &object();
}

void WebLogic::update() {
    // Waits out a playing clip, and does not finish a web twice.
    if ((Anim && Anim->isPlaying()) || object().isDestroying()) return;
    if (WebT) WebT->setLocalScale(vec3(0.1629024f, 0.32825f, ValueWeb));
    if (ValueWeb >= 0) return;
    // Cleared here rather than left to WebDetector's exit event, since the web is about to vanish.
    if (SceneObject* player = scene().find("Player"))
        if (MobileFPS* fps = player->get<MobileFPS>()) fps->InWeb = false;
    SceneObject& web = Anim ? Anim->object() : object();
    if (RemoveSound) playClipAtPoint(world(), RemoveSound, web.position());
    scene().destroy(&web);
}

void WebLogic::reflect(Reflector<WebLogic>& r) {
    r.field("Anim", &WebLogic::Anim).field("ValueWeb", &WebLogic::ValueWeb).field("WebT", &WebLogic::WebT);
    r.field("RemoveSpeed", &WebLogic::RemoveSpeed).field("RemoveSound", &WebLogic::RemoveSound);
    r.field("Player", &WebLogic::Player);
    r.op("RemoveAttempt", &WebLogic::RemoveAttempt);
}
ORV_COMPONENT(WebLogic);

}  // namespace orv
