/*
 * Gathers the world-space triangles that navigation is baked from, and hashes the same input so
 * that a stored bake can be matched to it. Both functions pick renderers through baked(), and the
 * hash covers their meshes and placements. Anything new that affects the collected triangles must
 * also reach navInputHash, or a changed scene would keep its old hash.
 */
#include "engine/nav/NavGeometry.h"

#include <unordered_map>

#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavCache.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavSettings.h"

namespace orv {

namespace {

// At scene load nothing is active in the hierarchy yet: walk the own flags.
bool activeInScene(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parent())
        if (!p->activeSelf()) return false;
    return true;
}

bool baked(const MeshRenderer& r) {
    const SceneObject& o = r.object();
    if (!r.enabled() || !r.mesh || r.mesh->indices.empty() || !activeInScene(o)) return false;
    const NavMeshModifier* modifier = o.getInParent<NavMeshModifier>();
    // An enabled modifier overrides isStatic both ways; a disabled one counts as none.
    if (modifier && modifier->enabled()) return !modifier->ignoreFromBuild;
    return o.isStatic;
}

void append(NavGeometry& g, const Mesh& mesh, const mat4& toWorld) {
    // Mesh indices start at 0, so they shift by the vertices already gathered: after 100 of them,
    // index 2 becomes 102.
    const int base = g.vertexCount();
    for (const vec3& p : mesh.positions) {
        vec3 w = vec3(toWorld * vec4(p, 1));
        g.verts.insert(g.verts.end(), {w.x, w.y, w.z});
    }
    // A mirroring transform turns the triangles over: keep their fronts up.
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        int a = base + int(mesh.indices[i]), b = base + int(mesh.indices[i + 1]), c = base + int(mesh.indices[i + 2]);
        if (mirrored) std::swap(b, c);
        g.tris.insert(g.tris.end(), {a, b, c});
    }
}

struct Hash {
    uint64_t h = 0xcbf29ce484222325ull;
    void bytes(const void* data, size_t n) { h = navHash(data, n, h); }
    template <class T>
    void value(const T& v) { bytes(&v, sizeof v); }
};

}  // namespace

NavGeometry collectNavGeometry(const Scene& scene) {
    NavGeometry g;
    for (Component* c : scene.componentsOf(typeInfoOf<MeshRenderer>(), true)) {
        auto& r = static_cast<MeshRenderer&>(*c);
        if (baked(r)) append(g, *r.mesh, r.object().localToWorld());
    }
    return g;
}

uint64_t navInputHash(const Scene& scene, const NavSettings& s, bool& empty) {
    Hash f;
    // Settings enter one by one, so a new field that changes the bake has to be added here.
    f.value(s.agentRadius);
    f.value(s.agentHeight);
    f.value(s.agentMaxClimb);
    f.value(s.agentMaxSlope);
    f.value(s.cellSize);
    f.value(s.cellHeight);
    f.value(s.tileSize);
    std::unordered_map<const Mesh*, uint64_t> meshHashes;
    empty = true;
    for (Component* c : scene.componentsOf(typeInfoOf<MeshRenderer>(), true)) {
        auto& r = static_cast<MeshRenderer&>(*c);
        if (!baked(r)) continue;
        const Mesh& mesh = *r.mesh;
        // A mesh shared by several renderers is hashed once. Its address serves only as the lookup
        // key and stays out of the result, since it can differ between runs.
        auto [it, fresh] = meshHashes.try_emplace(&mesh, 0);
        if (fresh) {
            Hash m;
            // The vertex count marks where positions end and indices begin in the hashed bytes.
            m.value(mesh.positions.size());
            m.bytes(mesh.positions.data(), mesh.positions.size() * sizeof(vec3));
            m.bytes(mesh.indices.data(), mesh.indices.size() * sizeof(uint32_t));
            it->second = m.h;
        }
        f.value(it->second);
        const mat4 toWorld = r.object().localToWorld();
        f.value(toWorld);
        empty = false;
    }
    return f.h;
}

}  // namespace orv
