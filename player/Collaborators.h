#pragma once
// The player's calls into components of the game folder (the day cycle, the
// player status, the interaction and door rays), made by the names of their
// types and members through reflection. The player is built and tested on
// its own: while such a component is absent, the step that needs it is
// skipped, and once it exists the same calls reach it.
#include <string_view>

#include "engine/core/Component.h"

namespace orv::collab {

// The component of the named type on `object`; null when either is absent.
Component* find(const SceneObject* object, std::string_view type);
// The object of the scene's first active component of the named type, or null.
SceneObject* holderOf(const Scene& scene, std::string_view type);
// Calls an operation that takes no argument; false when anything is missing.
bool call(const SceneObject* object, std::string_view type, std::string_view operation);
// A field's value; null when anything is missing.
Json read(const SceneObject* object, std::string_view type, std::string_view field);
// Sets a field; false when anything is missing or the value does not fit.
bool write(const SceneObject* object, std::string_view type, std::string_view field, const Json& value);

}  // namespace orv::collab
