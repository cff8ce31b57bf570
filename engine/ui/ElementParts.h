#pragma once
// The interface components of one object, found in one pass. What a component
// is to the interface depends only on its type, so it is worked out once per
// type: dynamic casts on every object every frame cost more than the layout.
#include "engine/core/SceneObject.h"

namespace orv {

class Canvas;
class CanvasGroup;
class Graphic;
class PointerHandler;
class RectTransform;
class Selectable;

struct ElementParts {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    Graphic* graphic = nullptr;
    Selectable* control = nullptr;
};

// The first of each kind among the object's live components.
ElementParts partsOf(const SceneObject& o);
bool isCanvas(const SceneObject& o);
// The component as a pointer handler; null when its type is not one.
PointerHandler* asPointerHandler(Component& c);

}  // namespace orv
