/*
 * Derives a canvas's scale and root rectangle from the screen size. The argument-free scaleFactor
 * and rootLayout ask the world's input for that size on each call and keep nothing, so a resize
 * shows at the next call.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/World.h"

namespace orv {

float Canvas::scaleFactor(vec2 screen) const {
    // Keeps zero or negative sizes out of the divisions and logarithms below.
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blending the ratios' logarithms keeps a 2x wider and 2x narrower screen symmetric.
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    // A 2560x720 screen on the default 1280x720 reference has logarithms 1 and 0; a match of 0.5
    // blends them to 0.5, a scale of about 1.41.
    return std::exp2(math::lerp(logWidth, logHeight, math::clamp01(matchWidthOrHeight)));
}

float Canvas::scaleFactor() const { return scaleFactor(world().input.screenSize()); }

RectLayout Canvas::rootLayout() const {
    vec2 screen = world().input.screenSize();
    float k = scaleFactor(screen);
    RectLayout l;
    // Corner and size in canvas units around the centre: 2560x1440 at scale 2 gives (-640, -360)
    // and 1280x720.
    l.local = {-screen / (2 * k), screen / k};
    l.origin = screen * 0.5f;
    l.scale = vec2(k);
    return l;
}

void Canvas::reflect(Reflector<Canvas>& r) {
    r.field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("sortingOrder", &Canvas::sortingOrder);
}

void CanvasGroup::reflect(Reflector<CanvasGroup>& r) {
    r.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

ORV_COMPONENT(Canvas);
ORV_COMPONENT(CanvasGroup);

}  // namespace orv
