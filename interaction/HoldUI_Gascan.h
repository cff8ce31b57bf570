#pragma once
// The hold button that pours the fuel can: GasPress holds while a finger is down on it.
#include "interaction/HoldButton.h"

namespace orv {

class HoldUI_Gascan : public HoldButton {
public:
    bool GasPress = false;

    static void reflect(Reflector<HoldUI_Gascan>& r) { r.field("GasPress", &HoldUI_Gascan::GasPress); }

protected:
    bool& pressed() override { return GasPress; }
};

}  // namespace orv
