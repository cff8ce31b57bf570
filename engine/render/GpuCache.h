#pragma once
// The GPU copies of meshes and textures, made on first use and kept while
// their asset lives (meshes and textures do not change once loaded).
#include <memory>
#include <unordered_map>

#include "engine/core/Material.h"
#include "engine/core/Mesh.h"
#include "engine/render/GlUtil.h"

namespace orv {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    // The same triangles with normals averaged over coincident corners, so
    // that an outline pushed out along them has no cracks. Made on first use.
    GLuint outlineVao = 0, outlineNormals = 0;
};

class GpuCache {
public:
    GpuCache();
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;

    const GpuMesh* mesh(const std::shared_ptr<Mesh>& mesh);
    GLuint outlineVao(const std::shared_ptr<Mesh>& mesh);
    // A white pixel when there is no texture (or it cannot be read).
    GLuint texture(const std::shared_ptr<Texture>& texture);
    // Filtering: trilinear at the top quality (3), the nearest mip level below,
    // and at the lowest (0) the nearest texel: one fetch a pixel on software GL.
    void setQuality(int qualityLevel);
    // Frees the copies of assets nobody holds any more.
    void purge();

private:
    struct MeshEntry {
        std::weak_ptr<Mesh> asset;
        GpuMesh gpu;
    };
    struct TextureEntry {
        std::weak_ptr<Texture> asset;
        GLuint id = 0;
    };
    MeshEntry& meshEntry(const std::shared_ptr<Mesh>& mesh);
    void applyFilter(GLuint id) const;
    static void release(GpuMesh& m);

    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<const Texture*, TextureEntry> textures_;
    GLuint white_ = 0;
    int quality_ = 3;
};

// The mesh as interleaved vertices (missing normals point up, missing uvs are 0).
std::vector<gl::Vertex> interleave(const Mesh& mesh);

}  // namespace orv
