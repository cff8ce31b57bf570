#pragma once
// The small lamps of the puzzles (the main door's wire lamps, the robot's
// lights, the charging bulbs) show their state by colour: red while the
// puzzle waits, green once it is done. A lamp is a mesh, maybe with a light
// among its children; each lamp gets a material of its own, so that one
// turning green leaves the others of its kind red.
#include <memory>

#include "engine/core/Material.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"

namespace orv {

// Gives the renderer a copy of its material and returns it.
inline Material& ownMaterial(MeshRenderer& r) {
    r.material = r.material ? std::make_shared<Material>(*r.material) : std::make_shared<Material>();
    return *r.material;
}

inline void paintLamp(SceneObject* lamp, vec4 colour) {
    if (!lamp) return;
    if (MeshRenderer* r = lamp->get<MeshRenderer>()) ownMaterial(*r).color = colour;
    if (Light* light = lamp->getInChildren<Light>(true)) light->color = colour;
}

}  // namespace orv
