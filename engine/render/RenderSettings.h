#pragma once
// The scene's lighting settings, read from the scene file's "settings"."render"
// section and changed by the game at run time:
//
//   "render": { "fog": true, "fogColor": [0.05, 0.05, 0.06], "fogMode": "linear",
//               "fogStartDistance": 2, "fogEndDistance": 25,
//               "ambientMode": "flat", "ambientLight": [0.12, 0.12, 0.14],
//               "skybox": null, "defaultReflectionMode": "skybox",
//               "lightmaps": true, "lightmapIntensity": 0.5 }
//
// Ambient modes: "flat" lights everything with ambientLight; "trilight" blends
// ambientSkyColor (facing up), ambientEquatorColor and ambientGroundColor
// (facing down); "skybox" is flat with the skybox material's colour (the
// ambient light when there is no skybox).
// Baked lighting stands in as a tint: while lightmaps are on, every mesh gets
// lightmapIntensity times its material colour on top of its lights, and the
// lights marked baked (the house's lamps) shine; with the lightmaps off they
// are dark.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Material.h"
#include "engine/core/Reflection.h"
#include "engine/core/Service.h"

namespace orv {

class Scene;
class World;

struct RenderSettings {
    bool fog = false;
    vec4 fogColor{0.5f, 0.5f, 0.5f, 1};
    std::string fogMode = "linear";  // the one mode there is
    float fogStartDistance = 0;
    float fogEndDistance = 300;

    std::string ambientMode = "flat";
    vec4 ambientLight{0.21f, 0.23f, 0.26f, 1};
    vec4 ambientSkyColor{0.21f, 0.23f, 0.26f, 1};
    vec4 ambientEquatorColor{0.11f, 0.12f, 0.13f, 1};
    vec4 ambientGroundColor{0.05f, 0.04f, 0.04f, 1};
    float ambientIntensity = 1;

    std::shared_ptr<Material> skybox;  // null: the camera's clear colour
    std::string defaultReflectionMode = "skybox";

    bool lightmapsEnabled = true;
    float lightmapIntensity = 0.5f;

    // The ambient light of a surface facing `up` (in [-1, 1]).
    vec3 ambientAt(float up) const;

    // The settings of the world's current scene (made on first use in a
    // world created without services).
    static RenderSettings& of(Scene& scene);
    // Reads a "render" section; unknown keys and bad values are listed in `problems`.
    static RenderSettings read(const Json& section, AssetDatabase& assets, std::vector<std::string>& problems);
};

// Holds the current scene's settings; headless and windowed alike.
class RenderSettingsService : public Service {
public:
    explicit RenderSettingsService(World& world) : world_(world) {}
    void sceneLoading(Scene& scene) override;
    RenderSettings& settings() { return settings_; }

private:
    World& world_;
    RenderSettings settings_;
};

}  // namespace orv
