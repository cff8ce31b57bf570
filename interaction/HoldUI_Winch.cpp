#include "interaction/HoldUI_Winch.h"

namespace orv {

ORV_COMPONENT(HoldUI_Winch);

}  // namespace orv
