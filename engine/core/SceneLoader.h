#pragma once
// Scene and template files: JSON (comments allowed) under scenes/.
//
//   {
//     "settings": { "navigation": {...} },        // sections read by the services
//     "objects": [
//       { "name": "Player", "id": "player", "tag": "Player", "layer": "Default",
//         "active": true, "static": false,
//         "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//         "components": [ { "type": "MobileFPS", "enabled": true, "Speed": 6,
//                           "Camera": {"ref": "Player/Pivot/Camera"} } ],
//         "children": [ ... ] },
//       { "template": "Bed", "name": "Bed1", "position": [4, 0, 2] }
//     ]
//   }
//
// References: {"ref": "#id"} or {"ref": "path/of/names"}; inside a template a
// path is relative to the template's root first. Templates: {"template": NAME}
// names scenes/templates/NAME.json, whose "object" is one root object.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace orv {

class Scene;
class SceneObject;
class World;

class SceneLoader {
public:
    // Far more than any scene needs; deeper nesting is an error (file:line).
    static constexpr size_t maxDepth = 100;
    static constexpr size_t maxFileSize = size_t(64) << 20;


    // Parses JSON text; every object gets its line as "__line".
    static bool parse(std::string_view text, const std::string& file, Json& out, std::string& error);
    static bool parseFile(const std::filesystem::path& path, Json& out, std::string& error);

    // Builds the named scene's objects (nothing awake yet). Null when the file
    // is missing or has any problem; `errors` lists them all.
    static std::unique_ptr<Scene> load(World& world, const std::string& name, std::vector<std::string>& errors);
    // Builds a scene from JSON text (tests and benchmarks).
    static std::unique_ptr<Scene> loadText(World& world, const std::string& name, std::string_view text,
                                           std::vector<std::string>& errors);

    // The inactive original of a template file, built once per scene.
    static SceneObject* templatePrototype(Scene& scene, const std::string& name);

    // Loads every scene and template of the data root; returns every problem.
    static std::vector<std::string> checkAll(World& world);
};

}  // namespace orv
