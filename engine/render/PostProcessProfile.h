#pragma once
// The post-processing of the frame: one profile for the whole game, shared by
// every scene (the "Default" asset: assets/postprocess/Default.json when there
// is one, these defaults otherwise). The game switches its effects on and off.
//
//   { "bloom": {"enabled": true, "intensity": 1.2, "threshold": 0.75},
//     "chromaticAberration": {"enabled": true, "intensity": 0.2},
//     "vignette": {"enabled": true, "intensity": 0.45, "smoothness": 0.4, "color": [0, 0, 0]},
//     "colorGrading": {"enabled": true, "colorFilter": [1, 0.95, 0.9], "saturation": 0.8,
//                      "contrast": 1.1, "postExposure": 0} }
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"

namespace orv {

class AssetDatabase;
class World;

struct PostProcessProfile {
    static constexpr const char* folder = "postprocess";
    static std::vector<std::string> extensions() { return {".json"}; }
    static std::shared_ptr<PostProcessProfile> loadFile(const std::filesystem::path& path, AssetDatabase&,
                                                        std::string& error);
    // The game's profile, loaded once per world.
    static std::shared_ptr<PostProcessProfile> shared(World& world);

    std::string name;

    struct Bloom {
        bool enabled = true;
        float intensity = 1;
        float threshold = 0.8f;  // of the displayed brightness, 0..1
    } bloom;
    struct ChromaticAberration {
        bool enabled = true;
        float intensity = 0.15f;  // 0..1
    } chromaticAberration;
    struct Vignette {
        bool enabled = true;
        float intensity = 0.4f;   // 0..1
        float smoothness = 0.4f;  // 0..1
        vec4 color{0, 0, 0, 1};
    } vignette;
    struct ColorGrading {
        bool enabled = false;
        vec4 colorFilter{1};
        float saturation = 1;
        float contrast = 1;
        float postExposure = 0;  // stops
    } colorGrading;
};

}  // namespace orv
