#pragma once
// The triangles an image is drawn with: its rectangle, cut by its fill.
// Pure geometry, so that fills are checked without a GPU.
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace orv {

struct UIVertex {
    vec2 position;  // screen pixels
    vec2 uv;        // texture coordinates, v = 0 at the image's top row
};

// Appends a whole rectangle's two triangles, the texture's top row at its top.
void appendRectTriangles(const Rect& rect, std::vector<UIVertex>& out);

// Appends the image's triangles (three vertices each) for a screen rectangle.
void appendImageTriangles(const Image& image, const Rect& rect, std::vector<UIVertex>& out);

// The largest rectangle of the aspect (width / height) inside `rect`, placed by `pivot`.
Rect fitAspect(const Rect& rect, float aspect, vec2 pivot);

}  // namespace orv
