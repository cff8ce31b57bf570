/*
 * Expands ORV_COMPONENT for UiProbe in one source file, within orv::test.
 */
#include "UiFixture.h"

namespace orv::test {
ORV_COMPONENT(UiProbe);
}
