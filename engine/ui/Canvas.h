#pragma once
// A canvas: the screen-filling root of a user interface drawn over the 3D
// view. Its units are those of the reference resolution, scaled to the
// screen by a blend of the width and height ratios, so that the interface
// keeps its proportions at any window size. Every element is an object below
// a canvas; a canvas below another one is a root of its own. The canvas
// object's own rectangle is the screen (a RectTransform on it is ignored).
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace orv {

class Canvas : public Component {
public:
    vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0;  // 0: scale with the width, 1: with the height
    int sortingOrder = 0;          // canvases with a higher order are drawn over and take touches first

    // Screen pixels per canvas unit for a screen of this size.
    float scaleFactor(vec2 screenSize) const;
    float scaleFactor() const;
    RectLayout rootLayout() const;  // the whole screen, pivot at its centre

    static void reflect(Reflector<Canvas>& r);
};

// Fades, and takes out of touch and interaction, a whole branch of elements.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    static void reflect(Reflector<CanvasGroup>& r);
};

}  // namespace orv
