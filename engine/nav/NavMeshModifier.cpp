/*
 * Names the modifier's one setting for the components' reflection.
 */
#include "engine/nav/NavMeshModifier.h"

namespace orv {

void NavMeshModifier::reflect(Reflector<NavMeshModifier>& r) {
    r.field("ignoreFromBuild", &NavMeshModifier::ignoreFromBuild);
}
ORV_COMPONENT(NavMeshModifier);

}  // namespace orv
