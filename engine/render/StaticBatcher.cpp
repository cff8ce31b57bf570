/*
 * Merges the meshes of static renderers into one vertex and index buffer per material and cell, in
 * world space. Each update sorts the renderers into groups and hashes their identity, mesh and
 * pose; only a group whose hash differs from the one it was built with is merged again. Groups
 * left without members are freed. The batch list points into the group map, so it holds only until
 * the next update or clear. Updating, clearing and destroying all make GL calls and need the
 * context current.
 */
#include "engine/render/StaticBatcher.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/GpuCache.h"

namespace orv {

// Depends on the order of the calls: the same renderers listed in another order give another hash,
// and so a rebuild.
static uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

size_t StaticBatcher::KeyHash::operator()(const Key& k) const {
    uint64_t h = mix(reinterpret_cast<uintptr_t>(k.material), uint64_t(uint32_t(k.x)));
    return size_t(mix(mix(h, uint64_t(uint32_t(k.y))), uint64_t(uint32_t(k.z))));
}

StaticBatcher::~StaticBatcher() { clear(); }

void StaticBatcher::clear() {
    for (auto& [key, g] : groups_) release(g.batch);
    groups_.clear();
    list_.clear();
}

void StaticBatcher::release(Batch& b) {
    glDeleteVertexArrays(1, &b.vao);
    GLuint buffers[] = {b.vbo, b.ibo};
    glDeleteBuffers(2, buffers);
    b.vao = b.vbo = b.ibo = 0;
    b.indexCount = 0;
}

void StaticBatcher::update(const std::vector<MeshRenderer*>& renderers) {
    for (auto& [key, g] : groups_) {
        g.hash = 0;
        g.members.clear();
    }
    for (MeshRenderer* r : renderers) {
        SceneObject& o = r->object();
        vec3 p = o.position();
        // floor, not a plain cast, keeps cells equally large around zero: x = -3 gives cell -1 and
        // x = 20 cell 2. The object's origin alone picks the cell; its triangles may reach beyond.
        Key key{r->material.get(), int(std::floor(p.x / cellSize)), int(std::floor(p.y / cellSize)),
                int(std::floor(p.z / cellSize))};
        Group& g = groups_[key];
        // Holding the material keeps its address from being reused while the key still compares by
        // it.
        if (!g.batch.material) {
            g.batch.material = r->material;
            g.batch.id = nextId_++;
            g.batch.cell = {key.x, key.y, key.z};
        }
        // The slot handle tells a new renderer from a freed one at the same address.
        SlotTable::Handle id = r->slotHandle();
        uint64_t who = (uint64_t(id.generation) << 32) | id.index;
        g.hash = mix(mix(mix(g.hash, who), reinterpret_cast<uintptr_t>(r->mesh.get())), o.poseVersion());
        g.members.push_back(r);
    }
    rebuilt_ = 0;
    list_.clear();
    for (auto it = groups_.begin(); it != groups_.end();) {
        Group& g = it->second;
        if (g.members.empty()) {
            release(g.batch);
            it = groups_.erase(it);
            continue;
        }
        // A new group has no vertex array yet, which forces its first build whatever the hash.
        if (g.hash != g.builtHash || !g.batch.vao) {
            build(g);
            ++rebuilt_;
        }
        list_.push_back(&g.batch);
        ++it;
    }
}

void StaticBatcher::build(Group& g) {
    std::vector<gl::Vertex> vertices;
    std::vector<uint32_t> indices;
    Aabb bounds;
    for (MeshRenderer* r : g.members) {
        const Mesh& mesh = *r->mesh;
        const mat4& model = r->object().localToWorld();
        // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2
        // turns (1, 1, 0) into (0.5, 1, 0) before normalizing.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0;
        // Shifts this mesh's indices past the vertices already merged: after 24 of them, its index
        // 0 becomes 24.
        const uint32_t base = uint32_t(vertices.size());
        for (gl::Vertex v : interleave(mesh)) {
            vec3 p = vec3(model * vec4(v.position[0], v.position[1], v.position[2], 1));
            vec3 n = normalMatrix * vec3(v.normal[0], v.normal[1], v.normal[2]);
            float len = glm::length(n);
            if (len > 0) n /= len;
            v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {v.uv[0], v.uv[1]}};
            bounds.add(p);
            vertices.push_back(v);
        }
        // A mirroring scale turns the triangles over: keep them facing out.
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            indices.push_back(base + mesh.indices[i]);
            indices.push_back(base + mesh.indices[i + (mirrored ? 2 : 1)]);
            indices.push_back(base + mesh.indices[i + (mirrored ? 1 : 2)]);
        }
    }
    Batch& b = g.batch;
    if (!b.vao) {
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glGenBuffers(1, &b.ibo);
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
        gl::bindVertexLayout();
    } else {
        // The vertex array remembers the index buffer and the layout, but not the GL_ARRAY_BUFFER
        // binding, which must be made again before the upload.
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(gl::Vertex)), vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    b.indexCount = GLsizei(indices.size());
    b.bounds = bounds;
    g.builtHash = g.hash;
}

}  // namespace orv
