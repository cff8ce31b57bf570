/*
 * Looks the type up first, then the object, so a caller can tell an unknown type from a component
 * that is not there.
 */
#include "app/Paths.h"

#include "engine/core/Scene.h"

namespace orv {

Component* resolveComponent(Scene& scene, const std::string& path, bool* typeKnown) {
    // The last slash divides, so object names may contain slashes.
    size_t slash = path.rfind('/');
    std::string typeName = slash == std::string::npos ? path : path.substr(slash + 1);
    const TypeInfo* type = TypeRegistry::instance().find(typeName);
    if (typeKnown) *typeKnown = type != nullptr;
    if (!type) return nullptr;
    if (slash == std::string::npos) return scene.findComponent(*type, true);
    SceneObject* o = scene.findIncludingInactive(path.substr(0, slash));
    return o ? o->get(*type) : nullptr;
}

}  // namespace orv
