#include "engine/nav/NavGeometry.h"


#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"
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
    if (modifier && modifier->enabled()) return !modifier->ignoreFromBuild;
    return o.isStatic;
}

void append(NavGeometry& g, const Mesh& mesh, const mat4& toWorld) {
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

struct Fnv1a {
    uint64_t h = 0xcbf29ce484222325ull;
    void bytes(const void* data, size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    }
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

uint64_t navInputHash(const NavGeometry& geometry, const NavSettings& s) {
    Fnv1a f;
    f.value(s.agentRadius);
    f.value(s.agentHeight);
    f.value(s.agentMaxClimb);
    f.value(s.agentMaxSlope);
    f.value(s.cellSize);
    f.value(s.cellHeight);
    f.value(s.tileSize);
    f.value(geometry.verts.size());
    f.bytes(geometry.verts.data(), geometry.verts.size() * sizeof(float));
    f.bytes(geometry.tris.data(), geometry.tris.size() * sizeof(int));
    return f.h;
}

}  // namespace orv
