/*
 * Switches the world into its cave state when the player crosses a trigger: music flags, the mom
 * spider's voices and body and the splash volumes change together, and a chasing enemy's sight is
 * timed out. Entered_SC keeps the trigger from firing twice; Exit_SC clears it on the way out,
 * just as this side clears Exited_SC on both exits, so entrance and exits re-arm each other. The
 * free functions serve both classes: Enter_SC passes true where Exit_SC passes false.
 */
#include "escapes/Enter_SC.h"

#include "atmosphere/BGManager.h"
#include "enemies/EnemyController.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "escapes/Exit_SC.h"
#include "game/Show.h"
#include "player/Collaborators.h"

namespace orv {

void setCanSplash(const Ref<SceneObject>& splash, bool on) {
    for (const char* type : {"WaterSplash", "TriggerWaterSplash"}) collab::write(splash.get(), type, "CanSplash", on);
}

void setMomPresent(const Ref<AudioSource>& a, const Ref<AudioSource>& b, const Ref<AudioSource>& c,
                   const Ref<SceneObject>& mesh, bool present) {
    // Only the mute flag changes here; no sound is started or stopped.
    for (const Ref<AudioSource>* voice : {&a, &b, &c})
        if (AudioSource* s = voice->get()) s->mute = !present;
    setShown(mesh, present);
}

void findMomParts(Scene& scene, Ref<AudioSource>& a, Ref<AudioSource>& b, Ref<AudioSource>& c, Ref<SceneObject>& mesh) {
    // Inactive objects are searched too, so she is found even while switched off.
    SceneObject* mom = scene.findIncludingInactive("MomSpider");
    if (!mom) return;
    auto source = [mom](const char* path) {
        SceneObject* o = mom->findChild(path);
        return o ? o->get<AudioSource>() : nullptr;
    };
    // References set by the scene win. "Model" supplies both the first voice and the mesh.
    if (!a) a = source("Model");
    if (!b) b = source("Eyes/ScreamSee");
    if (!c) c = source("Sounds/MomEat");
    if (!mesh) mesh = mom->findChild("Model");
}

void Enter_SC::start() {
    if (!BG) BG = scene().findComponent<BGManager>(true);
    findMomParts(scene(), Mom1, Mom2, Mom3, MomMesh);
    // Only the first eyes have a fallback; EnemyEyes2 stays empty unless the scene sets it.
    if (!EnemyEyes1)
        if (EnemyController* ec = findEnemyController(scene()); ec && ec->Orvella)
            EnemyEyes1 = ec->Orvella->findChild("Eyes");
}

void Enter_SC::onTriggerEnter(Collider& other) {
    if (Entered_SC || !other.object().compareTag("Player")) return;
    Entered_SC = true;
    if (BGManager* music = BG.get()) {
        music->InCellar = true;
        music->InAttic = music->InOutside = music->InHouse = false;
    }
    // Until this runs both exits ignore the player, since Exited_SC starts out true.
    for (const Ref<Exit_SC>* exit : {&ExitSC1, &ExitSC2})
        if (Exit_SC* e = exit->get()) e->Exited_SC = false;
    setMomPresent(Mom1, Mom2, Mom3, MomMesh, true);
    setCanSplash(WaterSplash_, true);
    setCanSplash(WS, true);
    // An enemy chasing the player does not follow them down here.
    for (const Ref<SceneObject>* eyes : {&EnemyEyes1, &EnemyEyes2})
        for (const char* type : {"Eyes_Orvella", "Eyes_Grandpa"})
            if (collab::read(eyes->get(), type, "IsChasing") == Json(true))
                collab::write(eyes->get(), type, "TimerStopVision", 100.0f);
}

void Enter_SC::reflect(Reflector<Enter_SC>& r) {
    using E = Enter_SC;
    r.field("BG", &E::BG).field("Entered_SC", &E::Entered_SC).field("ExitSC1", &E::ExitSC1).field("ExitSC2", &E::ExitSC2);
    r.field("WaterSplash_", &E::WaterSplash_).field("WS", &E::WS);
    r.field("Mom1", &E::Mom1).field("Mom2", &E::Mom2).field("Mom3", &E::Mom3).field("MomMesh", &E::MomMesh);
    r.field("EnemyEyes1", &E::EnemyEyes1).field("EnemyEyes2", &E::EnemyEyes2);
}
ORV_COMPONENT(Enter_SC);

}  // namespace orv
