/*
 * Turns a held finger or the movement axis into InputDirection and moves the knob to match. Both
 * sources end in point, which limits the length and eases the knob. A finger has priority: while
 * finger_ is set, update leaves the axis alone. Letting go, or disabling the component, returns
 * the direction and the knob to zero.
 */
#include "player/Joystick.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace orv {

namespace {

// The knob travels this far from the centre, in parts of the base's size.
constexpr float knobReach = 1.6f / 3;

RectTransform* rectOf(const Ref<Image>& image) { return image ? image->object().get<RectTransform>() : nullptr; }

}  // namespace

void Joystick::start() { InputDirection = vec3(0); }

void Joystick::ResetJoystick() {
    InputDirection = vec3(0);
    if (RectTransform* knob = rectOf(joystick)) knob->anchoredPosition = vec2(0);
}

void Joystick::Drag(vec2 screenPoint) {
    RectTransform* base = rectOf(jsContainer);
    vec2 local;
    if (!base || !base->screenPointToLocalPointInRectangle(screenPoint, local)) return;
    Rect r = base->rect();
    // Both sizes are divisors below. On a base 200 wide, a local x of 50 gives 0.5.
    if (r.width() <= 0 || r.height() <= 0) return;
    // With the base's pivot at its centre this runs from -1 to 1 across it.
    point(vec2(2 * local.x / r.width(), 2 * local.y / r.height()));
}

void Joystick::point(vec2 direction) {
    // Only longer directions are shortened: (1, 1) becomes about (0.71, 0.71), while a half push
    // stays a half push and walks slower.
    if (glm::length(direction) > 1) direction = glm::normalize(direction);
    InputDirection = vec3(direction, 0);
    RectTransform* base = rectOf(jsContainer);
    RectTransform* knob = rectOf(joystick);
    if (!base || !knob) return;
    vec2 target = direction * base->rect().size * knobReach;
    // At 60 frames per second and the default SpeedLerp the knob covers a sixth of the remaining
    // way; the clamp keeps a long frame from overshooting.
    float t = math::clamp01(time().deltaTime * SpeedLerp);
    knob->anchoredPosition += (target - knob->anchoredPosition) * t;
}

void Joystick::update() {
    if (finger_ >= 0) return;
    vec2 axis = world().input.moveAxis();
    if (world().input.moveAxisActive()) {
        point(axis);
        followsAxis_ = true;
    } else if (followsAxis_) {
        // Runs once, when the axis goes quiet, so a direction set by other means is not wiped
        // every frame.
        ResetJoystick();
        followsAxis_ = false;
    }
}

void Joystick::onDisable() {
    // Without this, a direction held at the moment of disabling would stay in InputDirection for
    // its readers.
    finger_ = -1;
    followsAxis_ = false;
    ResetJoystick();
}

bool Joystick::handles(PointerEventType type) const {
    return type == PointerEventType::Down || type == PointerEventType::Drag || type == PointerEventType::Up;
}

void Joystick::onPointerEvent(PointerEventType type, const PointerEvent& e) {
    switch (type) {
        case PointerEventType::Down:
            finger_ = e.fingerId;
            followsAxis_ = false;
            Drag(e.position);
            break;
        case PointerEventType::Drag:
            // Other fingers on the base cannot steer a stick that is already held.
            if (e.fingerId == finger_) Drag(e.position);
            break;
        case PointerEventType::Up:
            if (e.fingerId != finger_) break;
            finger_ = -1;
            ResetJoystick();
            break;
        default: break;
    }
}

void Joystick::reflect(Reflector<Joystick>& r) {
    r.field("jsContainer", &Joystick::jsContainer).field("joystick", &Joystick::joystick);
    r.field("InputDirection", &Joystick::InputDirection).field("SpeedLerp", &Joystick::SpeedLerp);
    r.field("Sens", &Joystick::Sens);
    r.op("ResetJoystick", &Joystick::ResetJoystick);
}
ORV_COMPONENT(Joystick);

}  // namespace orv
