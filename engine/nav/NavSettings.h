#pragma once
// How the navigation mesh is baked: the walking agent's size and the voxel
// grid, read from the scene file's "settings"."navigation" section.
#include <nlohmann/json.hpp>

namespace orv {

struct NavSettings {
    float agentRadius = 0.3f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.35f;  // step height
    float agentMaxSlope = 45;     // degrees
    float cellSize = 0.1f;
    float cellHeight = 0.05f;
    int tileSize = 64;  // cells along a tile's side

    // Missing keys keep their defaults; values out of range are logged and
    // replaced by the default.
    static NavSettings fromJson(const nlohmann::json& section);
};

}  // namespace orv
