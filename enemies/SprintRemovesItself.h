#pragma once
// One bar of the prison door: knocked out, it falls and the cell counts it.
#include "engine/core/Component.h"

namespace orv {

class PrisonCaptureTrigger;

class SprintRemovesItself : public Component {
public:
    Ref<SceneObject> Sprint;  // the bar, with a rigid body
    Ref<PrisonCaptureTrigger> PCT;

    void DropSprint();

    static void reflect(Reflector<SprintRemovesItself>& r);
};

}  // namespace orv
