#pragma once
// Textures and materials: data that the game reads and changes headless too;
// the renderer draws with whatever they hold at the time. A material is shared
// by every object that names it, so changing it changes them all.
//
// A material file (assets/materials/NAME.json):
//   { "shader": "Standard", "color": [1, 1, 1, 1], "mainTexture": "wood_planks",
//     "textureScale": [2, 2], "textureOffset": [0, 0], "floats": {"_Glossiness": 0.2} }
// Shaders: "Unlit", "Standard" (lit), "Transparent" (lit, blended by colour alpha).
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/MathUtil.h"

namespace orv {

class AssetDatabase;

struct Texture {
    static constexpr const char* folder = "textures";
    static std::vector<std::string> extensions() { return {".png"}; }
    static std::shared_ptr<Texture> loadFile(const std::filesystem::path& path, AssetDatabase&, std::string& error);

    std::string name;
    std::filesystem::path file;
    int width = 0, height = 0;
    // RGBA, 8 bits a channel, rows from the top; read on first use (the headless
    // game never needs them) and kept.
    const std::vector<uint8_t>& pixels();
    // The same read afresh and not kept, for an upload: the driver keeps its
    // own copy, so the game need not. Rows from the bottom (as the 3D
    // renderer's texture coordinates run) or from the top. Empty when the file
    // cannot be read; sets width and height.
    std::vector<uint8_t> pixelsForUpload(bool rowsFromBottom);

private:
    std::vector<uint8_t> pixels_;
    bool loaded_ = false;
};

struct Material {
    static constexpr const char* folder = "materials";
    static std::vector<std::string> extensions() { return {".json"}; }
    static std::shared_ptr<Material> loadFile(const std::filesystem::path& path, AssetDatabase& db, std::string& error);

    std::string name;
    std::string shader = "Standard";
    vec4 color{1};
    std::shared_ptr<Texture> mainTexture;
    vec2 textureOffset{0}, textureScale{1};
    std::unordered_map<std::string, float> floats;

    float getFloat(const std::string& key, float fallback = 0) const {
        auto it = floats.find(key);
        return it == floats.end() ? fallback : it->second;
    }
    void setFloat(const std::string& key, float v) { floats[key] = v; }
};

}  // namespace orv
