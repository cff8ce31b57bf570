#pragma once
// How the weapons reach what they hit. A weapon finds the component that
// answers a hit on the object hit or on the nearest of its parents (an
// enemy's collider is a child of its AI), by the component's type name, so
// that the enemies and creatures built on their own answer the moment they
// exist; a hit on something that answers nothing changes nothing.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace orv::weapons {

// `o` itself or its nearest parent with a component of the named type; null when none has one.
SceneObject* carrier(SceneObject* o, std::string_view type);
// Calls the operation on the carrier; false when there is none.
bool callOn(SceneObject* o, std::string_view type, std::string_view operation);
// A bool field of the carrier's component; false when there is none.
bool flagOf(SceneObject* o, std::string_view type, std::string_view field);
// A copy of the template at a pose, or null when the template is empty.
SceneObject* spawn(Scene& scene, const Template& t, vec3 position, quat rotation);

}  // namespace orv::weapons
