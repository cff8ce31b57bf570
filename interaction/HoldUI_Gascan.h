#pragma once
// The hold button that pours the fuel can: GasPress holds from the finger going
// down on it until it comes up. Its reader clears the flag itself when it
// loses its target.
#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

namespace orv {

class HoldUI_Gascan : public Component, public PointerHandler {
public:
    bool GasPress = false;

    bool handles(PointerEventType type) const override {
        return type == PointerEventType::Down || type == PointerEventType::Up;
    }
    void onPointerEvent(PointerEventType type, const PointerEvent&) override {
        GasPress = type == PointerEventType::Down;
    }

    static void reflect(Reflector<HoldUI_Gascan>& r) { r.field("GasPress", &HoldUI_Gascan::GasPress); }
};

}  // namespace orv
