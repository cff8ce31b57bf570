#include "interaction/HoldUI_Trap.h"

namespace orv {

ORV_COMPONENT(HoldUI_Trap);

}  // namespace orv
