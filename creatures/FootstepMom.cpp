/*
 * Each call of Step draws one clip at random and plays it once; without a source or any clips it
 * stays silent.
 */
#include "creatures/FootstepMom.h"

#include "engine/core/World.h"

namespace orv {

void FootstepMom::Step() {
    if (!Audio || Steps.empty()) return;
    Audio->playOneShot(Steps[size_t(world().random.range(0, int(Steps.size())))]);
}

void FootstepMom::reflect(Reflector<FootstepMom>& r) {
    r.field("Audio", &FootstepMom::Audio).field("Steps", &FootstepMom::Steps);
    r.op("Step", &FootstepMom::Step);
}
ORV_COMPONENT(FootstepMom);

}  // namespace orv
