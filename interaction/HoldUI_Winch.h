#pragma once
// The hold button that turns the winch: RotPress holds from the finger going
// down on it until it comes up. Its reader clears the flag itself when it
// loses its target.
#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

namespace orv {

class HoldUI_Winch : public Component, public PointerHandler {
public:
    bool RotPress = false;

    bool handles(PointerEventType type) const override {
        return type == PointerEventType::Down || type == PointerEventType::Up;
    }
    void onPointerEvent(PointerEventType type, const PointerEvent&) override {
        RotPress = type == PointerEventType::Down;
    }

    static void reflect(Reflector<HoldUI_Winch>& r) { r.field("RotPress", &HoldUI_Winch::RotPress); }
};

}  // namespace orv
