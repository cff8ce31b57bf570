#pragma once
// Triangle meshes on the CPU: what the renderer draws, what static colliders
// and the navigation mesh are made of. Loaded from OBJ files in assets/meshes,
// or one of the built-in primitives: "Cube", "Plane", "Quad", "Sphere",
// "Cylinder", "Capsule" (unit sized, centred on the origin, except "Plane":
// 10 x 10 on the XZ plane, facing up).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"

namespace orv {

class AssetDatabase;

struct Mesh {
    static constexpr const char* folder = "meshes";
    // The build's binary form of a generated mesh first (no text to parse), else the OBJ text.
    static std::vector<std::string> extensions() { return {".mesh", ".obj"}; }
    static std::shared_ptr<Mesh> loadFile(const std::filesystem::path& path, AssetDatabase&, std::string& error);
    static std::shared_ptr<Mesh> builtin(std::string_view name);

    std::string name;
    std::vector<vec3> positions;
    std::vector<vec3> normals;
    std::vector<vec2> uvs;
    std::vector<uint32_t> indices;  // three per triangle
    vec3 boundsMin{0}, boundsMax{0};

    size_t triangleCount() const { return indices.size() / 3; }
    void computeBounds();
};

}  // namespace orv
