/*
 * Registers the two probe components for use by the animation tests.
 */
#include "AnimTestSupport.h"

namespace orv::test {

ORV_COMPONENT(AnimProbe);
ORV_COMPONENT(AnimProbeEcho);

}  // namespace orv::test
