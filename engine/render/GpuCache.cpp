/*
 * Uploads meshes and textures to OpenGL the first time they are asked for and hands back the same
 * GL objects after that. Both maps are keyed by the asset's raw address, and a weak_ptr in each
 * entry tells whether the asset there is still the one uploaded. meshEntry() makes this check for
 * mesh() and outlineVao() alike, so the outline can reuse the buffers of the plain mesh. One white
 * pixel stands in for textures that are absent or unreadable, and the deleting code has to step
 * around it. The GL context must still be current when the cache is destroyed.
 */
#include "engine/render/GpuCache.h"

#include <map>

#include "engine/core/Log.h"

namespace orv {

std::vector<gl::Vertex> interleave(const Mesh& mesh) {
    std::vector<gl::Vertex> v(mesh.positions.size());
    for (size_t i = 0; i < v.size(); ++i) {
        vec3 p = mesh.positions[i];
        vec3 n = i < mesh.normals.size() ? mesh.normals[i] : vec3(0, 1, 0);
        vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : vec2(0);
        v[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}};
    }
    return v;
}

GpuCache::GpuCache() {
    const uint8_t pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GpuCache::~GpuCache() {
    for (auto& [key, e] : meshes_) release(e.gpu);
    // An entry whose image could not be used holds white_ itself, so the loop skips it and the
    // shared texture is deleted once, at the end.
    for (auto& [key, e] : textures_)
        if (e.id != white_) glDeleteTextures(1, &e.id);
    glDeleteTextures(1, &white_);
}

void GpuCache::release(GpuMesh& m) {
    // GL ignores the name 0 when deleting, so a new entry or one without an outline can pass
    // through here. The reset to zeros is what makes meshEntry() and outlineVao() build again.
    glDeleteVertexArrays(1, &m.vao);
    glDeleteVertexArrays(1, &m.outlineVao);
    GLuint buffers[] = {m.vbo, m.ibo, m.outlineNormals};
    glDeleteBuffers(3, buffers);
    m = {};
}

GpuCache::MeshEntry& GpuCache::meshEntry(const std::shared_ptr<Mesh>& mesh) {
    MeshEntry& e = meshes_[mesh.get()];
    if (e.asset.lock() == mesh && e.gpu.vao) return e;
    // New, or a new mesh where a freed one lived.
    release(e.gpu);
    e.asset = mesh;
    std::vector<gl::Vertex> vertices = interleave(*mesh);
    GpuMesh& g = e.gpu;
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(gl::Vertex)), vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &g.ibo);
    // The index buffer binding is stored in the bound vertex array, so it has to be made while
    // g.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * sizeof(uint32_t)), mesh->indices.data(),
                 GL_STATIC_DRAW);
    gl::bindVertexLayout();
    glBindVertexArray(0);
    g.indexCount = GLsizei(mesh->indices.size());
    return e;
}

const GpuMesh* GpuCache::mesh(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->indices.empty()) return nullptr;
    return &meshEntry(mesh).gpu;
}

GLuint GpuCache::outlineVao(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->indices.empty()) return 0;
    GpuMesh& g = meshEntry(mesh).gpu;
    if (g.outlineVao) return g.outlineVao;
    // Vertices at exactly equal positions share one sum. A cube corner with normals (1,0,0),
    // (0,1,0) and (0,0,1) sums to (1,1,1) and gives its three vertices about (0.58, 0.58, 0.58)
    // each.
    std::map<std::tuple<float, float, float>, vec3> sum;
    for (size_t i = 0; i < mesh->positions.size(); ++i) {
        vec3 p = mesh->positions[i];
        sum[{p.x, p.y, p.z}] += i < mesh->normals.size() ? mesh->normals[i] : vec3(0);
    }
    std::vector<vec3> smooth(mesh->positions.size());
    for (size_t i = 0; i < smooth.size(); ++i) {
        vec3 p = mesh->positions[i];
        vec3 n = sum[{p.x, p.y, p.z}];
        // Opposite normals can cancel out, and normalizing a zero vector would give NaN, so such a
        // corner gets a zero normal.
        smooth[i] = glm::length(n) > 1e-6f ? glm::normalize(n) : vec3(0);
    }
    glGenVertexArrays(1, &g.outlineVao);
    glBindVertexArray(g.outlineVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl::bindVertexLayout();
    glGenBuffers(1, &g.outlineNormals);
    glBindBuffer(GL_ARRAY_BUFFER, g.outlineNormals);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(smooth.size() * sizeof(vec3)), smooth.data(), GL_STATIC_DRAW);
    // Replaces only attribute 1, the normal; position and uv still come from the mesh's own
    // buffer.
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(vec3), nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBindVertexArray(0);
    return g.outlineVao;
}

void GpuCache::applyFilter(GLuint id) const {
    glBindTexture(GL_TEXTURE_2D, id);
    const GLint min = quality_ >= 3   ? GL_LINEAR_MIPMAP_LINEAR
                      : quality_ >= 1 ? GL_LINEAR_MIPMAP_NEAREST
                                      : GL_NEAREST_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, quality_ >= 1 ? GL_LINEAR : GL_NEAREST);
}

void GpuCache::setQuality(int qualityLevel) {
    if (qualityLevel == quality_) return;
    quality_ = qualityLevel;
    for (auto& [key, e] : textures_)
        if (e.id != white_) applyFilter(e.id);
}

GLuint GpuCache::texture(const std::shared_ptr<Texture>& texture) {
    if (!texture) return white_;
    TextureEntry& e = textures_[texture.get()];
    if (e.asset.lock() == texture && e.id) return e.id;
    if (e.id && e.id != white_) glDeleteTextures(1, &e.id);
    e.asset = texture;
    // Image rows come from the top; texture coordinates start at the bottom.
    const std::vector<uint8_t> pixels = texture->pixelsForUpload(true);
    const int w = texture->width, h = texture->height;
    // An image of 0 by 0 with no bytes would pass the size test, so the width is checked too. The
    // failure is remembered: later calls for this texture find white_ in the entry and do not try
    // again.
    if (pixels.size() != size_t(w) * h * 4 || w <= 0) {
        e.id = white_;
        return e.id;
    }
    glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    applyFilter(e.id);
    return e.id;
}

// A pointer from mesh() to an entry erased here becomes invalid; entries that stay keep their
// address.
void GpuCache::purge() {
    for (auto it = meshes_.begin(); it != meshes_.end();)
        if (it->second.asset.expired()) {
            release(it->second.gpu);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    for (auto it = textures_.begin(); it != textures_.end();)
        if (it->second.asset.expired()) {
            if (it->second.id != white_) glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
}

}  // namespace orv
