#include "engine/anim/AnimationService.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/HeadLookAt.h"
#include "engine/core/World.h"

namespace orv {

namespace {

// Each component of the type still live when its turn comes: an earlier one's
// events may have disabled or destroyed it.
template <class T, class F>
void forEachLive(Scene& scene, F&& f) {
    for (Component* c : scene.componentsOf(typeInfoOf<T>()))
        if (c->isActiveAndEnabled() && !c->isDestroying() && !c->object().isDestroying()) f(*static_cast<T*>(c));
}

}  // namespace

void AnimationService::frame(float dt) {
    Scene* scene = world_.scene();
    if (!scene) return;
    forEachLive<Animation>(*scene, [dt](Animation& a) { a.advance(dt); });
    forEachLive<Animator>(*scene, [dt](Animator& a) { a.advance(dt); });
}

void AnimationService::lateFrame(float dt) {
    Scene* scene = world_.scene();
    if (!scene) return;
    forEachLive<HeadLookAt>(*scene, [dt](HeadLookAt& h) { h.aim(dt); });
}

static const bool registered = ServiceRegistry::add(
    {"animation", 20, false, [](World& w) { return std::make_unique<AnimationService>(w); }});

}  // namespace orv
