/*
 * Hands each pointer event, unchanged, to the listeners of the member for its type. It keeps no
 * state between events, and the same six members are registered in reflect.
 */
#include "engine/ui/EventTrigger.h"

namespace orv {

void EventTrigger::onPointerEvent(PointerEventType type, const PointerEvent& e) {
    // There is no default case: a type added to PointerEventType would be accepted by handles()
    // yet reach no listener until it gets a case here.
    switch (type) {
        case PointerEventType::Down: onPointerDown.invoke(e); break;
        case PointerEventType::Up: onPointerUp.invoke(e); break;
        case PointerEventType::Enter: onPointerEnter.invoke(e); break;
        case PointerEventType::Exit: onPointerExit.invoke(e); break;
        case PointerEventType::Click: onPointerClick.invoke(e); break;
        case PointerEventType::Drag: onDrag.invoke(e); break;
    }
}

void EventTrigger::reflect(Reflector<EventTrigger>& r) {
    r.field("onPointerDown", &EventTrigger::onPointerDown)
        .field("onPointerUp", &EventTrigger::onPointerUp)
        .field("onPointerEnter", &EventTrigger::onPointerEnter)
        .field("onPointerExit", &EventTrigger::onPointerExit)
        .field("onPointerClick", &EventTrigger::onPointerClick)
        .field("onDrag", &EventTrigger::onDrag);
}

ORV_COMPONENT(EventTrigger);

}  // namespace orv
