#pragma once
// Pointer events of any element (hold buttons, the movement stick, the look
// area): put it on an object with a raycast-target graphic, or above one.
#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

namespace orv {

class EventTrigger : public Component, public PointerHandler {
public:
    using Event = UIEvent<const PointerEvent&>;
    Event onPointerDown, onPointerUp, onPointerEnter, onPointerExit, onPointerClick;
    Event onDrag;  // each frame the finger that went down here moves

    bool handles(PointerEventType) const override { return true; }
    void onPointerEvent(PointerEventType type, const PointerEvent& e) override;

    static void reflect(Reflector<EventTrigger>& r);
};

}  // namespace orv
