/*
 * Builds triangle meshes from a binary file, from OBJ text, or from formulas for a named shape.
 * Each way fills positions, normals and uvs as parallel arrays with one entry per vertex, adds
 * three indices per triangle, and ends with computeBounds. The file loaders return null and set
 * the error text on bad input; builtin returns null for a name it doesn't know. The shapes are put
 * together in a Builder, whose finished mesh is then moved into the shared one.
 */
#include "engine/core/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <tiny_obj_loader.h>

namespace orv {

void Mesh::computeBounds() {
    if (positions.empty()) {
        boundsMin = boundsMax = vec3(0);
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box: x values 2 and
    // 5 give 2 to 5, not 0 to 5.
    boundsMin = boundsMax = positions[0];
    for (const vec3& p : positions) {
        boundsMin = glm::min(boundsMin, p);
        boundsMax = glm::max(boundsMax, p);
    }
}

// The binary form tools/assetgen writes beside each OBJ (see its README).
static std::shared_ptr<Mesh> loadBinary(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // Opened at its end, the stream's position is the file size. A file that can't be opened gives
    // an empty buffer, which the header check turns into the error.
    std::string bytes(in ? size_t(std::max<std::streamoff>(0, in.tellg())) : 0, '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), std::streamsize(bytes.size()))) bytes.clear();
    static_assert(sizeof(vec3) == 3 * sizeof(float) && sizeof(vec2) == 2 * sizeof(float));
    const size_t header = 8 + 2 * sizeof(uint32_t);
    uint32_t counts[2] = {0, 0};
    if (bytes.size() >= header) std::memcpy(counts, bytes.data() + 8, sizeof counts);
    const size_t n = counts[0], m = counts[1];
    // The exact size match keeps the copies below inside the buffer: 24 vertices of 32 bytes and
    // 36 indices of 4 need 16 + 768 + 144 = 928 bytes.
    if (bytes.size() < header || bytes.compare(0, 8, "ORVMESH1") != 0 ||
        bytes.size() != header + n * 8 * sizeof(float) + m * sizeof(uint32_t)) {
        error = path.string() + ": not a mesh of this game's binary form";
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->positions.resize(n);
    mesh->normals.resize(n);
    mesh->uvs.resize(n);
    mesh->indices.resize(m);
    const char* at = bytes.data() + header;
    auto take = [&at](void* to, size_t size) {
        if (size == 0) return;  // an empty vector's data() may be null, which memcpy must never get
        std::memcpy(to, at, size);
        at += size;
    };
    // The arrays lie one after another, not interleaved by vertex, so the order of these calls is
    // the file's layout.
    take(mesh->positions.data(), n * sizeof(vec3));
    take(mesh->normals.data(), n * sizeof(vec3));
    take(mesh->uvs.data(), n * sizeof(vec2));
    take(mesh->indices.data(), m * sizeof(uint32_t));
    for (uint32_t i : mesh->indices)
        if (i >= n) {
            error = path.string() + ": an index past the vertices";
            return nullptr;
        }
    if (mesh->indices.empty() || m % 3 != 0) {
        error = path.string() + ": no triangles";
        return nullptr;
    }
    mesh->computeBounds();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::loadFile(const std::filesystem::path& path, AssetDatabase&, std::string& error) {
    if (path.extension() == ".mesh") return loadBinary(path, error);
    tinyobj::ObjReaderConfig config;
    config.triangulate = true;
    config.vertex_color = false;
    tinyobj::ObjReader reader;
    if (!reader.ParseFromFile(path.string(), config)) {
        error = path.string() + ": " + reader.Error();
        return nullptr;
    }
    const auto& attrib = reader.GetAttrib();
    auto mesh = std::make_shared<Mesh>();
    // OBJ indexes positions, normals and uvs apart; a vertex is one combination.
    std::map<std::tuple<int, int, int>, uint32_t> vertexOf;
    for (const auto& shape : reader.GetShapes())
        for (const auto& idx : shape.mesh.indices) {
            auto key = std::make_tuple(idx.vertex_index, idx.normal_index, idx.texcoord_index);
            // The candidate index is the next free vertex; a combination met before keeps its old
            // one. A cube with 8 corners and 6 face normals becomes 24 vertices, as each corner
            // carries three normals.
            auto [it, fresh] = vertexOf.try_emplace(key, uint32_t(mesh->positions.size()));
            if (fresh) {
                const float* v = &attrib.vertices[3 * size_t(idx.vertex_index)];
                mesh->positions.emplace_back(v[0], v[1], v[2]);
                // tinyobj marks an absent normal or uv with -1. A default takes its place so that
                // the three arrays stay the same length.
                if (idx.normal_index >= 0) {
                    const float* n = &attrib.normals[3 * size_t(idx.normal_index)];
                    mesh->normals.emplace_back(n[0], n[1], n[2]);
                } else {
                    mesh->normals.emplace_back(0, 1, 0);
                }
                if (idx.texcoord_index >= 0) {
                    const float* t = &attrib.texcoords[2 * size_t(idx.texcoord_index)];
                    mesh->uvs.emplace_back(t[0], t[1]);
                } else {
                    mesh->uvs.emplace_back(0, 0);
                }
            }
            mesh->indices.push_back(it->second);
        }
    if (mesh->indices.empty()) {
        error = path.string() + ": no triangles";
        return nullptr;
    }
    mesh->computeBounds();
    return mesh;
}

namespace {

struct Builder {
    Mesh m;
    uint32_t vertex(vec3 p, vec3 n, vec2 uv) {
        m.positions.push_back(p);
        m.normals.push_back(glm::normalize(n));
        m.uvs.push_back(uv);
        return uint32_t(m.positions.size() - 1);
    }
    void tri(uint32_t a, uint32_t b, uint32_t c) { m.indices.insert(m.indices.end(), {a, b, c}); }
    // A quad with corners in counter-clockwise order seen from the front.
    void quad(vec3 a, vec3 b, vec3 c, vec3 d, vec3 n, vec2 size = vec2(1)) {
        // The normal isn't derived from the corners, so it must agree with their winding.
        uint32_t i = vertex(a, n, {0, 0}), j = vertex(b, n, {size.x, 0}), k = vertex(c, n, {size.x, size.y}),
                 l = vertex(d, n, {0, size.y});
        tri(i, j, k);
        tri(i, k, l);
    }
    // A surface of revolution about Y from a profile of (radius, height) points.
    void lathe(const std::vector<vec2>& profile, int segments) {
        uint32_t base = uint32_t(m.positions.size());
        for (size_t p = 0; p < profile.size(); ++p) {
            // The normal comes from the segment to the next point; the last point reuses the one
            // before, so a profile needs at least two points. They must run from bottom to top, or
            // normals and winding both turn inward.
            vec2 tangent = p + 1 < profile.size() ? profile[p + 1] - profile[p] : profile[p] - profile[p - 1];
            // One vertex more than there are segments: the first and last share a place but have u
            // 0 and 1, so the texture doesn't run backwards across the seam.
            for (int s = 0; s <= segments; ++s) {
                float a = float(s) / segments * 6.2831853f;
                vec3 dir(std::sin(a), 0, std::cos(a));
                // The tangent turned a quarter outward: a side's (0, 2) points along dir, a bottom
                // cap's (0.5, 0) straight down.
                vec3 n = dir * tangent.y - vec3(0, tangent.x, 0);
                // Repeated profile points have no tangent, and normalizing a zero vector would
                // give NaN.
                if (glm::length(n) < 1e-6f) n = vec3(0, profile[p].y > 0 ? 1 : -1, 0);
                vertex(dir * profile[p].x + vec3(0, profile[p].y, 0), n, {float(s) / segments, float(p) / (profile.size() - 1)});
            }
        }
        uint32_t ring = uint32_t(segments + 1);
        for (uint32_t p = 0; p + 1 < profile.size(); ++p)
            for (uint32_t s = 0; s < uint32_t(segments); ++s) {
                // With 24 segments a ring has 25 vertices, so from base 0, p = 1 and s = 2 give a
                // = 27, b = 28, c = 52, d = 53.
                uint32_t a = base + p * ring + s, b = a + 1, c = a + ring, d = c + 1;
                tri(a, b, d);
                tri(a, d, c);
            }
    }
};

}  // namespace

std::shared_ptr<Mesh> Mesh::builtin(std::string_view name) {
    Builder b;
    const float h = 0.5f;
    if (name == "Cube") {
        b.quad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
        b.quad({h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
        b.quad({h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
        b.quad({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
        b.quad({-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
        b.quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    } else if (name == "Plane") {
        b.quad({-5, 0, 5}, {5, 0, 5}, {5, 0, -5}, {-5, 0, -5}, {0, 1, 0}, vec2(10));
    } else if (name == "Quad") {
        b.quad({-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}, {0, 0, 1});
    } else if (name == "Sphere") {
        std::vector<vec2> profile;
        for (int i = 0; i <= 12; ++i) {
            float a = -1.5707963f + 3.1415926f * i / 12;
            profile.emplace_back(std::cos(a) * h, std::sin(a) * h);
        }
        b.lathe(profile, 24);
    } else if (name == "Cylinder") {  // radius 0.5, height 2, as the capsule
        b.lathe({{0, -1}, {h, -1}, {h, 1}, {0, 1}}, 24);
    } else if (name == "Capsule") {  // radius 0.5, height 2
        std::vector<vec2> profile;
        for (int i = 0; i <= 6; ++i) {
            // The lower half ball is centred at y = -0.5, the upper one at 0.5; lathe joins their
            // rims, both of radius 0.5, into the straight side.
            float a = -1.5707963f + 1.5707963f * i / 6;
            profile.emplace_back(std::cos(a) * h, -h + std::sin(a) * h);
        }
        for (int i = 0; i <= 6; ++i) {
            float a = 1.5707963f * i / 6;
            profile.emplace_back(std::cos(a) * h, h + std::sin(a) * h);
        }
        b.lathe(profile, 24);
    } else {
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>(std::move(b.m));
    mesh->computeBounds();
    return mesh;
}

}  // namespace orv
