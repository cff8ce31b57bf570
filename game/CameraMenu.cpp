/*
 * Turns a new press into a ray from the main camera, and a hit on the trap collider into the
 * traps' and the figure's reactions. With no press, no camera or no fitting hit the frame's work
 * ends early; an absent trap or animation just skips its own part.
 */
#include "game/CameraMenu.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace orv {

namespace {

// Where a mouse button or a touch went down this frame.
std::optional<vec2> pointerDown(const Input& in) {
    // The mouse wins when both report a press in the same frame; of several new touches the first
    // listed counts.
    if (in.mouseButtonDown(0)) return in.mousePosition();
    for (const Touch& t : in.touches())
        if (t.phase == TouchPhase::Began) return t.position;
    return std::nullopt;
}

void snap(const Ref<SceneObject>& trap) {
    SceneObject* o = trap.get();
    if (!o) return;
    if (auto* anim = o->get<Animation>()) anim->play("Beartrap");
    if (auto* sound = o->get<AudioSource>()) sound->play();
}

}  // namespace

void CameraMenu::update() {
    const std::optional<vec2> pointer = pointerDown(world().input);
    if (!pointer) return;
    const Camera* camera = Camera::main(scene());
    if (!camera) return;
    const Ray ray = camera->screenPointToRay(*pointer);
    const std::optional<RaycastHit> hit = Physics::raycast(world(), ray.origin, ray.direction);
    if (!hit || !hit->object || hit->object->name() != "ColliderTraps") return;
    // Deactivating the hit object keeps further clicks from replaying the snap; nothing here turns
    // it back on.
    hit->object->setActive(false);
    snap(BearTrap1);
    snap(BearTrap2);
    if (OrvellaLook) OrvellaLook->play("Look");
}

void CameraMenu::reflect(Reflector<CameraMenu>& r) {
    r.field("BearTrap1", &CameraMenu::BearTrap1)
        .field("BearTrap2", &CameraMenu::BearTrap2)
        .field("OrvellaLook", &CameraMenu::OrvellaLook);
}

ORV_COMPONENT(CameraMenu);

}  // namespace orv
