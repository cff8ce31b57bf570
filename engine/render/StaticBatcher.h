#pragma once
// Static geometry (objects marked static) merged into a few large vertex
// buffers: one per material and cell of space, so that a whole house draws in
// few calls while culling and light picking still work per cell. A cell's
// buffer is rebuilt when one of its objects appears, goes, moves or changes
// mesh; checking costs a hash per static object per frame.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/MeshRenderer.h"
#include "engine/render/Bounds.h"
#include "engine/render/GlUtil.h"

namespace orv {

class StaticBatcher {
public:
    static constexpr float cellSize = 8;  // metres

    struct Batch {
        uint64_t id = 0;  // never the same for two batches
        glm::ivec3 cell{0};  // of cellSize metres
        std::shared_ptr<Material> material;
        Aabb bounds;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
    };

    StaticBatcher() = default;
    ~StaticBatcher();
    StaticBatcher(const StaticBatcher&) = delete;

    // `renderers`: this frame's static, opaque renderers with a mesh and a material.
    void update(const std::vector<MeshRenderer*>& renderers);
    const std::vector<const Batch*>& batches() const { return list_; }
    int rebuiltLastUpdate() const { return rebuilt_; }
    void clear();

private:
    struct Key {
        const Material* material;
        int x, y, z;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Group {
        Batch batch;
        uint64_t builtHash = 0, hash = 0;
        std::vector<MeshRenderer*> members;
    };
    static void build(Group& g);
    static void release(Batch& b);

    std::unordered_map<Key, Group, KeyHash> groups_;
    std::vector<const Batch*> list_;
    int rebuilt_ = 0;
    uint64_t nextId_ = 1;
};

}  // namespace orv
