#pragma once
// Tilts the mom spider's body to follow the slope of the ground under her,
// while her agent walks the navigation mesh.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace orv {

class NavMeshAgent;

class MomAlign : public Component {
public:
    Ref<NavMeshAgent> Agent;
    Ref<SceneObject> Target;          // the body that tilts
    std::vector<std::string> Layer;   // the ground's layers, by name; empty: "Default"
    float RotMax = 3;

    void update() override;

    static void reflect(Reflector<MomAlign>& r);
};

}  // namespace orv
