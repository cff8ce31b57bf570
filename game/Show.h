#pragma once
// Showing and hiding the objects the scene hands to the game flow. A
// reference the scene left empty (a part of the house not built) is skipped.
#include "engine/core/SceneObject.h"

namespace orv {

inline void setShown(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.get()) o->setActive(shown);
}

// The object a component sits on.
template <class T>
void setShown(const Ref<T>& component, bool shown) {
    if (T* c = component.get()) c->object().setActive(shown);
}

}  // namespace orv
