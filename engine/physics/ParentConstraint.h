#pragma once
// Keeps its object at a pose relative to a source object, as if it were its
// child without being one: position = the source's position + its rotation ×
// positionOffset, rotation = the source's rotation × rotationOffset (Euler
// degrees). Applied before every physics step and after the frame's late updates.
#include "engine/core/Component.h"

namespace orv {

class ParentConstraint : public Component {
public:
    Ref<SceneObject> source;
    vec3 positionOffset{0};
    vec3 rotationOffset{0};
    bool constraintActive = true;

    void fixedUpdate() override { apply(); }
    void lateUpdate() override { apply(); }
    void apply();

    static void reflect(Reflector<ParentConstraint>& r);
};

}  // namespace orv
