#pragma once
// The hold button that takes a bear trap apart: RotPress holds while a finger is down on it.
#include "interaction/HoldButton.h"

namespace orv {

class HoldUI_Trap : public HoldButton {
public:
    bool RotPress = false;

    static void reflect(Reflector<HoldUI_Trap>& r) { r.field("RotPress", &HoldUI_Trap::RotPress); }

protected:
    bool& pressed() override { return RotPress; }
};

}  // namespace orv
