#pragma once
// The world-space triangles the navigation mesh is baked from.
#include <cstdint>
#include <vector>

namespace orv {

class Scene;
struct NavSettings;

struct NavGeometry {
    std::vector<float> verts;  // x, y, z per vertex
    std::vector<int> tris;     // three vertex indices per triangle, counter-clockwise seen from the front

    bool empty() const { return tris.empty(); }
    int vertexCount() const { return int(verts.size() / 3); }
    int triangleCount() const { return int(tris.size() / 3); }
};

// Every mesh renderer with a mesh on an active object that is static (or
// included by a NavMeshModifier) and not excluded by one, in scene order.
// Skinned renderers are characters and never baked. Works before the scene is
// awake, as at scene load.
NavGeometry collectNavGeometry(const Scene& scene);

// Identifies the bake's input without making it: the settings and, for each
// renderer collectNavGeometry takes, its mesh's triangles and its transform
// (each mesh hashed once, however many renderers share it). `empty` says
// whether there is anything to bake.
uint64_t navInputHash(const Scene& scene, const NavSettings& settings, bool& empty);

}  // namespace orv
