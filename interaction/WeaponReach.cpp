/*
 * Finds a component by its type name, climbing from the given object through its parents, then
 * calls or reads it through collab. The result of carrier is passed straight on, null included.
 */
#include "interaction/WeaponReach.h"

#include "player/Collaborators.h"

namespace orv::weapons {

SceneObject* carrier(SceneObject* o, std::string_view type) {
    for (; o; o = o->parent())
        if (collab::find(o, type)) return o;
    return nullptr;
}

bool callOn(SceneObject* o, std::string_view type, std::string_view operation) {
    return collab::call(carrier(o, type), type, operation);
}

bool flagOf(SceneObject* o, std::string_view type, std::string_view field) {
    Json v = collab::read(carrier(o, type), type, field);
    // Anything that is not a boolean reads as false, so callers cannot tell a clear flag from an
    // unreadable one.
    return v.is_boolean() && v.get<bool>();
}

SceneObject* spawn(Scene& scene, const Template& t, vec3 position, quat rotation) {
    return t.empty() ? nullptr : scene.instantiate(t, position, rotation);
}

}  // namespace orv::weapons
