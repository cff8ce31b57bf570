#include "interaction/HoldUI_Gascan.h"

namespace orv {

ORV_COMPONENT(HoldUI_Gascan);

}  // namespace orv
