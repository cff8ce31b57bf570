#pragma once
// An on-screen button the player holds: its flag holds from the finger going
// down on it until it comes up. Its reader clears the flag itself when it
// loses its target.
#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

namespace orv {

class HoldButton : public Component, public PointerHandler {
public:
    bool handles(PointerEventType type) const override {
        return type == PointerEventType::Down || type == PointerEventType::Up;
    }
    void onPointerEvent(PointerEventType type, const PointerEvent&) override {
        pressed() = type == PointerEventType::Down;
    }

protected:
    virtual bool& pressed() = 0;
};

}  // namespace orv
