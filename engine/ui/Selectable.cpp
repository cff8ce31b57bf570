/*
 * Turns pointer events into control state, and control state into looks. The controls pass every
 * event to Selectable::onPointerEvent first, which keeps the press and hover counts, and act on it
 * themselves only while interactable: a button raises its events, a toggle flips, a slider maps
 * the finger to a value. An event does not tint anything; showState derives the colour from the
 * counts and flags when it is called.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ElementParts.h"

namespace orv {

// ---- Selectable ----

Selectable::Selectable(const Selectable& o)
    : Component(o),
      PointerHandler(o),
      interactable(o.interactable),
      targetGraphic(o.targetGraphic),
      normalColor(o.normalColor),
      highlightedColor(o.highlightedColor),
      pressedColor(o.pressedColor),
      disabledColor(o.disabledColor) {}

Graphic* Selectable::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return partsOf(object()).graphic;
}

void Selectable::showState() {
    if (Graphic* g = target()) g->setTint(stateColor());
}

vec4 Selectable::stateColor() const {
    // The order is a priority: disabled beats pressed, and pressed beats highlighted, so a finger
    // held on a control shows the pressed colour although it hovers too.
    if (!isInteractable()) return disabledColor;
    if (isPressed()) return pressedColor;
    if (isHighlighted()) return highlightedColor;
    return normalColor;
}

bool Selectable::handles(PointerEventType type) const {
    return type == PointerEventType::Down || type == PointerEventType::Up || type == PointerEventType::Enter ||
           type == PointerEventType::Exit;
}

void Selectable::onPointerEvent(PointerEventType type, const PointerEvent&) {
    switch (type) {
        case PointerEventType::Down: ++pressCount_; break;
        // Held at zero because onDisable clears the counts while a finger may still be down. A
        // late Up would otherwise leave -1, and the next Down would only reach 0 and not count as
        // a press.
        case PointerEventType::Up: pressCount_ = std::max(0, pressCount_ - 1); break;
        case PointerEventType::Enter: ++hoverCount_; break;
        case PointerEventType::Exit: hoverCount_ = std::max(0, hoverCount_ - 1); break;
        default: break;
    }
}

void Selectable::onDisable() { pressCount_ = hoverCount_ = 0; }

void Selectable::reflect(Reflector<Selectable>& r) {
    r.field("interactable", &Selectable::interactable)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("normalColor", &Selectable::normalColor)
        .field("highlightedColor", &Selectable::highlightedColor)
        .field("pressedColor", &Selectable::pressedColor)
        .field("disabledColor", &Selectable::disabledColor)
        .op("SetInteractable", &Selectable::SetInteractable);
}

// ---- Button ----

bool Button::handles(PointerEventType type) const {
    return type == PointerEventType::Click || Selectable::handles(type);
}

void Button::onPointerEvent(PointerEventType type, const PointerEvent& e) {
    // Counted before the interactable check, so that a control disabled in the middle of a press
    // still sees the release.
    Selectable::onPointerEvent(type, e);
    if (!isInteractable()) return;
    switch (type) {
        case PointerEventType::Down: onPointerDown.invoke(e); break;
        case PointerEventType::Up: onPointerUp.invoke(e); break;
        case PointerEventType::Enter: onPointerEnter.invoke(e); break;
        case PointerEventType::Exit: onPointerExit.invoke(e); break;
        case PointerEventType::Click: onClick.invoke(); break;
        default: break;
    }
}

void Button::reflect(Reflector<Button>& r) {
    r.inherit<Selectable>()
        .field("onClick", &Button::onClick)
        .field("onPointerDown", &Button::onPointerDown)
        .field("onPointerUp", &Button::onPointerUp)
        .field("onPointerEnter", &Button::onPointerEnter)
        .field("onPointerExit", &Button::onPointerExit);
}

// ---- Toggle ----

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    // Stored before the listeners run, so one that calls SetIsOn with the same value returns at
    // the check above instead of recursing.
    isOn = on;
    onValueChanged.invoke(on);
}

void Toggle::showState() {
    Selectable::showState();
    if (Graphic* check = graphic.get()) check->setShown(isOn);
}

bool Toggle::handles(PointerEventType type) const {
    return type == PointerEventType::Click || Selectable::handles(type);
}

void Toggle::onPointerEvent(PointerEventType type, const PointerEvent& e) {
    Selectable::onPointerEvent(type, e);
    if (type == PointerEventType::Click && isInteractable()) SetIsOn(!isOn);
}

void Toggle::reflect(Reflector<Toggle>& r) {
    r.inherit<Selectable>()
        .field("isOn", &Toggle::isOn)
        .field("graphic", &Toggle::graphic)
        .field("onValueChanged", &Toggle::onValueChanged)
        .op("SetIsOn", &Toggle::SetIsOn);
}

// ---- Slider ----

float Slider::clampValue(float v) const {
    // std::clamp needs its bounds in order, while minValue may be the larger one for a slider that
    // runs downwards.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValueWithoutNotify(float v) {
    value = clampValue(v);
    updateVisuals();
}

void Slider::SetValue(float v) {
    // Compared after clamping and rounding, so a drag within one step raises no event: with whole
    // numbers, 3.2 and 3.4 both give 3.
    float next = clampValue(v);
    if (next == value) return;
    setValueWithoutNotify(next);
    onValueChanged.invoke(value);
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero. Reversed bounds work: from 10 to 0, a value of 8 gives (8
    // - 10) / (0 - 10) = 0.2.
    if (maxValue == minValue) return 0;
    return math::clamp01((clampValue(value) - minValue) / (maxValue - minValue));
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = t;
    }
    if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

void Slider::setFromPointer(vec2 screenPoint) {
    // The track is the handle's (or else the fill's) parent rectangle, or the slider itself.
    const RectTransform* track = nullptr;
    for (RectTransform* part : {handleRect.get(), fillRect.get()})
        if (part && part->object().parent())
            if ((track = part->object().parent()->get<RectTransform>())) break;
    if (!track) track = get<RectTransform>();
    vec2 local;
    if (!track || !track->screenPointToLocalPointInRectangle(screenPoint, local)) return;
    Rect r = track->rect();
    // Both local.x and r.x() are relative to the track's pivot. On a track 200 wide with pivot
    // 0.5, r.x() is -100, so a touch at 50 gives 150 / 200 = 0.75.
    if (r.width() > 0) setNormalizedValue((local.x - r.x()) / r.width());
}

bool Slider::handles(PointerEventType type) const {
    return type == PointerEventType::Drag || Selectable::handles(type);
}

void Slider::onPointerEvent(PointerEventType type, const PointerEvent& e) {
    Selectable::onPointerEvent(type, e);
    if (!isInteractable()) return;
    // A drag counts only while a press is recorded here, so after onDisable the slider waits for a
    // new Down.
    if (type == PointerEventType::Down || (type == PointerEventType::Drag && isPressed())) setFromPointer(e.position);
}

void Slider::reflect(Reflector<Slider>& r) {
    r.inherit<Selectable>()
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .op("SetValue", &Slider::SetValue);
}

ORV_COMPONENT(Button);
ORV_COMPONENT(Toggle);
ORV_COMPONENT(Slider);

}  // namespace orv
