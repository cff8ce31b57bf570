#pragma once
// The interactive controls: Button, Toggle and Slider share Selectable, which
// tints their target graphic by state (normal, highlighted under a pointer,
// pressed, disabled). A control that is not interactable still takes the
// touches that land on it, and does nothing with them.
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace orv {

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // null: the graphic on the control's own object
    vec4 normalColor{1};
    vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1};
    vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
    vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    Selectable() = default;
    Selectable(const Selectable& o);

    // Interactable, and no canvas group above it says otherwise.
    bool isInteractable() const { return interactable && groupAllows_; }
    bool isPressed() const { return pressCount_ > 0; }
    bool isHighlighted() const { return hoverCount_ > 0; }
    void SetInteractable(bool on) { interactable = on; }

    Graphic* target() const;
    vec4 stateColor() const;

    // Called by the interface service each frame. updateVisuals places the
    // control's parts before they are laid out (the slider's fill and handle);
    // showState tints the target graphic (and shows a toggle's check mark).
    virtual void updateVisuals() {}
    virtual void showState();
    // Kept up to date by the interface service from the canvas groups above.
    void setGroupAllowsInteraction(bool allows) { groupAllows_ = allows; }

    bool handles(PointerEventType type) const override;
    void onPointerEvent(PointerEventType type, const PointerEvent& e) override;
    void onDisable() override;

    static void reflect(Reflector<Selectable>& r);

private:
    int pressCount_ = 0, hoverCount_ = 0;  // several fingers may be on one control
    bool groupAllows_ = true;
};

class Button : public Selectable {
public:
    UIEvent<> onClick;  // pointer down and up on the button
    UIEvent<const PointerEvent&> onPointerDown, onPointerUp, onPointerEnter, onPointerExit;

    bool handles(PointerEventType type) const override;
    void onPointerEvent(PointerEventType type, const PointerEvent& e) override;

    static void reflect(Reflector<Button>& r);
};

// Switches on a click; `graphic` (the check mark) shows while it is on.
class Toggle : public Selectable {
public:
    bool isOn = true;
    Ref<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    // Sets the state; onValueChanged runs when it changes.
    void SetIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn = on; }

    void showState() override;
    bool handles(PointerEventType type) const override;
    void onPointerEvent(PointerEventType type, const PointerEvent& e) override;

    static void reflect(Reflector<Toggle>& r);
};

// A value between minValue and maxValue, set by touching or dragging along the
// slider from left to right. The fill rectangle stretches from the left to the
// value and the handle sits at it (the slider sets their anchors).
class Slider : public Selectable {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
    Ref<RectTransform> fillRect, handleRect;
    UIEvent<float> onValueChanged;

    // Clamps (and rounds for whole numbers); onValueChanged runs when it changes.
    void SetValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float t) { SetValue(math::lerp(minValue, maxValue, math::clamp01(t))); }
    // Places the fill and the handle for the value.
    void updateVisuals() override;

    bool handles(PointerEventType type) const override;
    void onPointerEvent(PointerEventType type, const PointerEvent& e) override;

    static void reflect(Reflector<Slider>& r);

private:
    float clampValue(float v) const;
    void setFromPointer(vec2 screenPoint);
};

}  // namespace orv
