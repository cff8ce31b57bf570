/*
 * Works out where an interface object sits by recursion: layoutOf climbs the parents until it
 * meets a canvas or the top of the scene, and RectLayout::child then applies one level at a time
 * on the way back down. No result is stored here, so each query on a RectTransform walks the chain
 * again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace orv {

Rect RectLayout::screenRect() const {
    // A negative scale mirrors the rectangle; keep min below max.
    vec2 a = toScreen(local.min), b = toScreen(local.max());
    vec2 lo = glm::min(a, b);
    return {lo, glm::max(a, b) - lo};
}

RectLayout RectLayout::child(const RectTransform* rt, vec2 localScale) const {
    if (!rt) return *this;
    vec2 anchorLo = local.min + local.size * rt->anchorMin;
    vec2 anchorHi = local.min + local.size * rt->anchorMax;
    // With equal anchors the reference box is empty and sizeDelta is the whole size. With anchors
    // 0 and 1 in a parent 200 wide, a sizeDelta of -20 gives 180.
    vec2 size = anchorHi - anchorLo + rt->sizeDelta;
    vec2 pivotAt = anchorLo + (anchorHi - anchorLo) * rt->pivot + rt->anchoredPosition;
    RectLayout c;
    c.local = {-size * rt->pivot, size};
    c.origin = toScreen(pivotAt);
    c.scale = scale * localScale;
    return c;
}

RectLayout layoutOf(const SceneObject& o) {
    if (const Canvas* canvas = o.get<Canvas>()) return canvas->rootLayout();
    RectLayout parent;
    if (o.parent()) {
        parent = layoutOf(*o.parent());
    } else {
        // Outside any canvas: the screen, one unit a pixel.
        vec2 screen = o.scene().world().input.screenSize();
        parent.local = {-screen * 0.5f, screen};
        parent.origin = screen * 0.5f;
    }
    return parent.child(o.get<RectTransform>(), vec2(o.localScale()));
}

Rect RectTransform::rect() const { return layoutOf(object()).local; }

Rect RectTransform::screenRect() const { return layoutOf(object()).screenRect(); }

bool RectTransform::screenPointToLocalPointInRectangle(vec2 screenPoint, vec2& localPoint) const {
    RectLayout l = layoutOf(object());
    // A zero scale on either axis has no inverse; localPoint is then left untouched.
    if (l.scale.x == 0 || l.scale.y == 0) return false;
    localPoint = (screenPoint - l.origin) / l.scale;
    return true;
}

void RectTransform::reflect(Reflector<RectTransform>& r) {
    r.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

ORV_COMPONENT(RectTransform);

}  // namespace orv
