#include "interaction/HoverTextActivato.h"

namespace orv {

bool HoverTextActivato::handles(PointerEventType type) const {
    return type == PointerEventType::Enter || type == PointerEventType::Exit;
}

void HoverTextActivato::onPointerEvent(PointerEventType type, const PointerEvent&) {
    if (T_) T_->setActive(type == PointerEventType::Enter);
}

void HoverTextActivato::update() {
    if (T_ && SecondP && !SecondP->activeInHierarchy()) T_->setActive(false);
}

// A button closed with its page never hears the pointer leave: its hint goes
// with it, so that it does not stand there when the page opens again.
void HoverTextActivato::onDisable() {
    if (T_) T_->setActive(false);
}

void HoverTextActivato::reflect(Reflector<HoverTextActivato>& r) {
    r.field("T_", &HoverTextActivato::T_).field("SecondP", &HoverTextActivato::SecondP);
}

ORV_COMPONENT(HoverTextActivato);

}  // namespace orv
