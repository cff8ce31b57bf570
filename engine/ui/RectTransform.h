#pragma once
// Where a user-interface element sits: a rectangle placed by anchors in its
// parent's rectangle. Units are the canvas's units (its reference resolution);
// screen positions are pixels with the origin at the bottom left.
//
//   the anchors (fractions of the parent's rectangle) give a reference box;
//   its size plus sizeDelta is the element's size; the pivot (a fraction of
//   the element) sits at the anchor box's point at `pivot`, moved by
//   anchoredPosition. An object under a canvas without a RectTransform fills
//   its parent. The object's localScale scales the element about its pivot;
//   its localPosition and rotation play no part.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace orv {

class RectTransform;

struct Rect {
    vec2 min{0}, size{0};
    float x() const { return min.x; }
    float y() const { return min.y; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    vec2 max() const { return min + size; }
    vec2 center() const { return min + size * 0.5f; }
    // Inclusive of the low edges, exclusive of the high ones.
    bool contains(vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y; }
    bool operator==(const Rect&) const = default;
};

// An element's rectangle in its own units (relative to its pivot) and how
// those units map to screen pixels.
struct RectLayout {
    Rect local;
    vec2 origin{0};  // screen position of the pivot
    vec2 scale{1};   // screen pixels per unit
    vec2 toScreen(vec2 p) const { return origin + scale * p; }
    Rect screenRect() const;
    // The layout of a child with this rectangle as its parent's (no RectTransform: fills it).
    RectLayout child(const RectTransform* rt, vec2 localScale) const;
};

class RectTransform : public Component {
public:
    vec2 anchorMin{0.5f}, anchorMax{0.5f};
    vec2 pivot{0.5f};
    vec2 anchoredPosition{0};
    vec2 sizeDelta{100};

    // In the element's own units, relative to the pivot (x, y = -pivot * size).
    Rect rect() const;
    Rect screenRect() const;
    // The screen point in the element's units relative to its pivot; false when
    // the element has no extent to map it to.
    bool screenPointToLocalPointInRectangle(vec2 screenPoint, vec2& localPoint) const;
    bool containsScreenPoint(vec2 screenPoint) const { return screenRect().contains(screenPoint); }

    static void reflect(Reflector<RectTransform>& r);
};

// The layout of any object, worked out from its canvas down.
RectLayout layoutOf(const SceneObject& object);

}  // namespace orv
