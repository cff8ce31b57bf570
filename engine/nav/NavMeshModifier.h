#pragma once
// Changes what the navigation bake takes from an object and its children:
// with ignoreFromBuild their meshes are left out (furniture agents walk
// around, not over); without it they are baked even when not static.
#include "engine/core/Component.h"

namespace orv {

class NavMeshModifier : public Component {
public:
    bool ignoreFromBuild = false;

    static void reflect(Reflector<NavMeshModifier>& r);
};

}  // namespace orv
