#pragma once
// The movement stick in the lower corner of the screen: a finger held on its
// base gives a direction (x to the right, y forward, length at most 1) that
// the controller reads every frame, and the knob image follows the finger.
// While no finger holds it the stick follows the desktop's movement axis
// (keys, a gamepad's left stick, the runner's `joystick X Y`), so every
// player walks through the same path.
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"

namespace orv {

class Joystick : public Component, public PointerHandler {
public:
    Ref<Image> jsContainer;  // the base: its rectangle is the reference for the finger
    Ref<Image> joystick;     // the knob
    vec3 InputDirection{0};  // z stays 0
    float SpeedLerp = 10;    // per second: how fast the knob follows the finger
    float Sens = 1;          // written every frame by the controller (1 standing, 1.25 crouched)

    void ResetJoystick();
    vec2 GetInputVector() const { return {InputDirection.x, InputDirection.y}; }
    // A finger pressed or dragged on the base at a screen position.
    void Drag(vec2 screenPoint);

    void start() override;
    void update() override;
    void onDisable() override;
    bool handles(PointerEventType type) const override;
    void onPointerEvent(PointerEventType type, const PointerEvent& e) override;

    static void reflect(Reflector<Joystick>& r);

private:
    // Sets the direction and moves the knob one step toward where it points.
    void point(vec2 direction);

    int finger_ = -1;          // the finger holding the stick, -1 for none
    bool followsAxis_ = false;  // the direction came from the movement axis
};

}  // namespace orv
