/*
 * Makes the renderers' mesh, material and shadow fields settable by name from scene data; the
 * skinned type takes over the plain one's fields.
 */
#include "engine/core/MeshRenderer.h"

#include "engine/core/Assets.h"

namespace orv {

void MeshRenderer::reflect(Reflector<MeshRenderer>& r) {
    r.field("mesh", &MeshRenderer::mesh).field("material", &MeshRenderer::material);
    r.field("castShadows", &MeshRenderer::castShadows);
}
ORV_COMPONENT(MeshRenderer);

void SkinnedMeshRenderer::reflect(Reflector<SkinnedMeshRenderer>& r) { r.inherit<MeshRenderer>(); }
ORV_COMPONENT(SkinnedMeshRenderer);

}  // namespace orv
