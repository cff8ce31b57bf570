#pragma once
// The hold button that turns the winch: RotPress holds while a finger is down on it.
#include "interaction/HoldButton.h"

namespace orv {

class HoldUI_Winch : public HoldButton {
public:
    bool RotPress = false;

    static void reflect(Reflector<HoldUI_Winch>& r) { r.field("RotPress", &HoldUI_Winch::RotPress); }

protected:
    bool& pressed() override { return RotPress; }
};

}  // namespace orv
