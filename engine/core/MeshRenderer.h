#pragma once
// Draws a mesh with a material. The game shows, hides and re-materials these
// headless as well; the windowed renderer draws the enabled, active ones.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Material.h"
#include "engine/core/Mesh.h"

namespace orv {

class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    bool castShadows = true;

    static void reflect(Reflector<MeshRenderer>& r);
};

// A character's mesh; drawn as a mesh renderer (characters are rigid parts
// moved by their animation clips).
class SkinnedMeshRenderer : public MeshRenderer {
public:
    static void reflect(Reflector<SkinnedMeshRenderer>& r);
};

}  // namespace orv
