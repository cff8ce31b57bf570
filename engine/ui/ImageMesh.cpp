/*
 * Builds the triangle list for an image from its screen rectangle and fill settings. Straight
 * fills become one cropped quad and radial fills a fan around the centre, and both take texture
 * coordinates from the full rectangle through vertexAt. Output is appended, so one vector can
 * gather several images. preserveAspect is not read here: the rectangle passed in must already be
 * fitted.
 */
#include "engine/ui/ImageMesh.h"

#include <algorithm>
#include <cmath>

namespace orv {

namespace {

constexpr float pi = 3.14159265358979f;

UIVertex vertexAt(const Rect& r, vec2 p) {
    // Divides by the size, so neither side of r may be zero. Screen y grows upwards while v grows
    // downwards, hence the flip.
    vec2 f = (p - r.min) / r.size;
    return {p, {f.x, 1 - f.y}};
}

void appendQuad(const Rect& full, const Rect& part, std::vector<UIVertex>& out) {
    vec2 a = part.min, b = part.max();
    // Measuring against full crops the texture instead of squeezing it: a half-width part from the
    // left spans u from 0 to 0.5.
    UIVertex v00 = vertexAt(full, a), v10 = vertexAt(full, {b.x, a.y});
    UIVertex v11 = vertexAt(full, b), v01 = vertexAt(full, {a.x, b.y});
    out.insert(out.end(), {v00, v10, v11, v00, v11, v01});
}

// Where the ray from the centre at `angle` (radians, counter-clockwise from +x) leaves the rectangle.
vec2 boundaryPoint(const Rect& r, float angle) {
    vec2 d{std::cos(angle), std::sin(angle)};
    vec2 half = r.size * 0.5f;
    // A ray almost parallel to a pair of sides never meets them; infinity lets the other axis win
    // the minimum.
    float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : INFINITY;
    float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : INFINITY;
    return r.center() + d * std::min(tx, ty);
}

void appendRadial(const Rect& r, float amount, int origin, bool clockwise, std::vector<UIVertex>& out) {
    static constexpr float originAngles[4] = {-pi / 2, 0, pi / 2, pi};  // bottom, right, top, left
    const float start = originAngles[std::clamp(origin, 0, 3)];
    const float dir = clockwise ? -1.0f : 1.0f;
    const float sweep = amount * 2 * pi;
    // The fan's rim: the start, every corner the sweep passes, the end.
    std::vector<float> rim{0, sweep};
    vec2 half = r.size * 0.5f;
    for (vec2 corner : {half, vec2(-half.x, half.y), -half, vec2(half.x, -half.y)}) {
        // The corner's angle from the start, measured in the fill direction; adding 4 pi keeps
        // fmod's argument positive. For a square filled clockwise from the bottom, the bottom-left
        // corner lies at pi/4 and the top-left at 3 pi/4.
        float rel = std::fmod(dir * (std::atan2(corner.y, corner.x) - start) + 4 * pi, 2 * pi);
        // Without the passed corners a triangle would cut straight across them. A half fill of
        // that square has the rim 0, pi/4, 3 pi/4, pi: three triangles.
        if (rel > 0 && rel < sweep) rim.push_back(rel);
    }
    // The end of the sweep was stored before the corners, and the fan joins neighbours in order.
    std::sort(rim.begin(), rim.end());
    UIVertex centre = vertexAt(r, r.center());
    for (size_t i = 0; i + 1 < rim.size(); ++i) {
        out.push_back(centre);
        out.push_back(vertexAt(r, boundaryPoint(r, start + dir * rim[i])));
        out.push_back(vertexAt(r, boundaryPoint(r, start + dir * rim[i + 1])));
    }
}

}  // namespace

void appendRectTriangles(const Rect& rect, std::vector<UIVertex>& out) { appendQuad(rect, rect, out); }

Rect fitAspect(const Rect& r, float aspect, vec2 pivot) {
    if (aspect <= 0 || r.size.x <= 0 || r.size.y <= 0) return r;
    vec2 size = r.size;
    if (size.x / size.y > aspect) size.x = size.y * aspect;
    else size.y = size.x / aspect;
    // The spare space is split by the pivot: 200x100 at aspect 1 becomes 100x100, moved right by
    // 50 for a pivot of 0.5.
    return {r.min + (r.size - size) * pivot, size};
}

void appendImageTriangles(const Image& image, const Rect& rect, std::vector<UIVertex>& out) {
    // An empty rectangle would make vertexAt divide by zero.
    if (rect.size.x == 0 || rect.size.y == 0) return;
    const float amount = image.imageType == ImageType::Filled ? math::clamp01(image.fillAmount) : 1.0f;
    if (amount <= 0) return;
    if (amount >= 1) return appendQuad(rect, rect, out);
    Rect part = rect;
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
            part.size.x *= amount;
            // Origin 1 holds the right edge still; any other value fills from the left.
            if (image.fillOrigin == 1) part.min.x = rect.max().x - part.size.x;
            return appendQuad(rect, part, out);
        case FillMethod::Vertical:
            part.size.y *= amount;
            if (image.fillOrigin == 1) part.min.y = rect.max().y - part.size.y;
            return appendQuad(rect, part, out);
        case FillMethod::Radial360:
            return appendRadial(rect, amount, image.fillOrigin, image.fillClockwise, out);
    }
}

}  // namespace orv
