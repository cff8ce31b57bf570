#pragma once
// A hint shown while the pointer rests on a button: T_ shows on enter and
// hides on exit, and stays hidden while the panel it belongs to is closed.
#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

namespace orv {

class HoverTextActivato : public Component, public PointerHandler {
public:
    Ref<SceneObject> T_;      // the hint text
    Ref<SceneObject> SecondP;  // the panel of the hint

    bool handles(PointerEventType type) const override;
    void onPointerEvent(PointerEventType type, const PointerEvent& e) override;
    void update() override;
    void onDisable() override;

    static void reflect(Reflector<HoverTextActivato>& r);
};

}  // namespace orv
