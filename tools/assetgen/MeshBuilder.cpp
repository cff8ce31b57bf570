/*
 * Builds indexed triangle meshes for simple solids, with y as the upright axis. Boxes are put
 * together face by face, round shapes become a profile that lathe turns about Y, and tube and
 * extrude work out their own rings and outlines. All of them end in triangle or quad, which append
 * fresh vertices for every face, so neighbouring faces can differ in normal and texture
 * coordinates. Compound shapes come from Mesh::add, which copies a finished mesh through a matrix
 * and shifts its indices. The builders return new meshes by value and keep no state between calls.
 */
#include "MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace ag {

namespace {

constexpr float kPi = 3.14159265358979f;

// Expects a unit vector. While |v.y| is below 0.9 the Y axis is far enough from v to cross with;
// beyond that X is, so the product never gets close to zero length before it is normalized.
glm::vec3 anyPerpendicular(glm::vec3 v) {
    glm::vec3 other = std::fabs(v.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(other, v));
}

// One face of a box: the centre, its two half-axes (t x b points outward).
void boxFace(Mesh& m, glm::vec3 centre, glm::vec3 t, glm::vec3 b) {
    // Both half-axes need a length above zero, since all three normalizations divide by one, so a
    // box must have some extent along every axis.
    glm::vec3 n = glm::normalize(glm::cross(t, b));
    glm::vec3 ut = glm::normalize(t), ub = glm::normalize(b);
    auto corner = [&](float st, float sb) {
        glm::vec3 p = centre + t * st + b * sb;
        return Vertex{p, n, glm::vec2(glm::dot(p, ut), glm::dot(p, ub))};
    };
    m.quad(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1));
}

// Tests whether the corner at position i of the remaining outline can be cut off: it must turn
// left, and no other remaining corner may lie in the triangle it makes with its neighbours.
bool isEar(const std::vector<glm::vec2>& poly, const std::vector<int>& idx, size_t i) {
    size_t n = idx.size();
    glm::vec2 a = poly[idx[(i + n - 1) % n]], b = poly[idx[i]], c = poly[idx[(i + 1) % n]];
    float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // The cross product is twice the triangle's signed area, so this rejects reflex corners and
    // also collinear ones, whose triangle would have no area.
    if (cross <= 1e-9f) return false;
    for (size_t j = 0; j < n; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        glm::vec2 p = poly[idx[j]];
        auto side = [](glm::vec2 u, glm::vec2 v, glm::vec2 w) {
            return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
        };
        // Points exactly on an edge count as inside, so a corner that touches the candidate
        // triangle also blocks the cut.
        if (side(a, b, p) >= 0 && side(b, c, p) >= 0 && side(c, a, p) >= 0) return false;
    }
    return true;
}

// Triangles of a simple counter-clockwise polygon, by ear clipping.
std::vector<int> triangulate(const std::vector<glm::vec2>& poly) {
    std::vector<int> idx(poly.size()), tris;
    for (size_t i = 0; i < poly.size(); ++i) idx[i] = static_cast<int>(i);
    // Each pass removes one corner, so n points give n - 2 triangles: a pentagon loses two corners
    // here and the last three form the final triangle.
    while (idx.size() > 3) {
        size_t ear = 0;
        while (ear < idx.size() && !isEar(poly, idx, ear)) ++ear;
        if (ear == idx.size()) ear = 0;  // degenerate input: clip anyway rather than loop
        size_t n = idx.size();
        tris.insert(tris.end(), {idx[(ear + n - 1) % n], idx[ear], idx[(ear + 1) % n]});
        idx.erase(idx.begin() + static_cast<long>(ear));
    }
    tris.insert(tris.end(), idx.begin(), idx.end());
    return tris;
}

}  // namespace

Mesh& Mesh::add(const Mesh& other, const glm::mat4& transform) {
    glm::mat3 linear(transform);
    // A plain matrix would tilt normals off the surface under uneven scaling. The inverse needs a
    // transform that does not flatten any axis to zero.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    bool mirrored = glm::determinant(linear) < 0.0f;
    // Taken before anything is appended, because the other mesh counts its indices from 0 and they
    // must be shifted past the vertices already here.
    uint32_t base = static_cast<uint32_t>(vertices.size());
    for (const Vertex& v : other.vertices) {
        glm::vec3 p = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        vertices.push_back({p, glm::normalize(normalMatrix * v.normal), v.uv});
    }
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        uint32_t a = other.indices[i], b = other.indices[i + 1], c = other.indices[i + 2];
        if (mirrored) std::swap(b, c);
        indices.insert(indices.end(), {base + a, base + b, base + c});
    }
    return *this;
}

void Mesh::triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    indices.insert(indices.end(), {base, base + 1, base + 2});
}

// Splits along the a-c diagonal into a, b, c and a, c, d, so the four corners should be flat and
// convex for both halves to face the same way.
void Mesh::quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    uint32_t base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

glm::vec3 Mesh::boundsMin() const {
    // An empty mesh reports the origin; otherwise the start value is so large that the first
    // vertex replaces it.
    glm::vec3 m(vertices.empty() ? 0.0f : 1e30f);
    for (const Vertex& v : vertices) m = glm::min(m, v.position);
    return m;
}

glm::vec3 Mesh::boundsMax() const {
    glm::vec3 m(vertices.empty() ? 0.0f : -1e30f);
    for (const Vertex& v : vertices) m = glm::max(m, v.position);
    return m;
}

glm::mat4 translate(glm::vec3 offset) { return glm::translate(glm::mat4(1.0f), offset); }
glm::mat4 scale(glm::vec3 factors) { return glm::scale(glm::mat4(1.0f), factors); }
glm::mat4 rotateX(float degrees) { return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(1, 0, 0)); }
glm::mat4 rotateY(float degrees) { return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0, 1, 0)); }
glm::mat4 rotateZ(float degrees) { return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), glm::vec3(0, 0, 1)); }

// The rightmost matrix acts first: a point is rolled about Z, pitched about X, turned about Y and
// then moved. A roll of -90 alone lays something standing along +y down along +x.
glm::mat4 place(glm::vec3 at, float yaw, float pitch, float roll) {
    return translate(at) * rotateY(yaw) * rotateX(pitch) * rotateZ(roll);
}

Mesh box(glm::vec3 a, glm::vec3 b) {
    Mesh m;
    // Sorting the corners lets callers give them in any order; the half-extents below must not be
    // negative, or faces would turn inward.
    glm::vec3 lo = glm::min(a, b), hi = glm::max(a, b);
    glm::vec3 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f;
    glm::vec3 X(h.x, 0, 0), Y(0, h.y, 0), Z(0, 0, h.z);
    boxFace(m, c + X, -Z, Y);
    boxFace(m, c - X, Z, Y);
    boxFace(m, c + Z, X, Y);
    boxFace(m, c - Z, -X, Y);
    boxFace(m, c + Y, X, -Z);
    boxFace(m, c - Y, X, Z);
    return m;
}

Mesh cube(glm::vec3 size) { return box(-size * 0.5f, size * 0.5f); }

Mesh block(float x, float y, float z, float w, float h, float d) {
    return box({x - w / 2, y, z - d / 2}, {x + w / 2, y + h, z + d / 2});
}

// Works segment by segment: every pair of neighbouring profile points becomes a band of faces
// round the axis. The normal is the segment's direction turned to its right, which points outward
// only because the profile runs from bottom to top on the outside.
Mesh lathe(const std::vector<glm::vec2>& profile, int segments) {
    Mesh m;
    size_t n = profile.size();
    if (n < 2) return m;
    std::vector<glm::vec2> normals(n - 1);
    float maxRadius = 0.0f;
    for (size_t j = 0; j + 1 < n; ++j) {
        glm::vec2 t = profile[j + 1] - profile[j];
        float len = glm::length(t);
        normals[j] = len > 0 ? glm::vec2(t.y, -t.x) / len : glm::vec2(1, 0);
    }
    for (const glm::vec2& p : profile) maxRadius = std::max(maxRadius, p.x);
    const float creaseCos = std::cos(glm::radians(35.0f));
    // Normal at the point shared by segments a and b, where b is the one being built. Gentle bends
    // get the average, the same from both sides, so shading runs smoothly across. Sharper ones
    // keep b's own normal: a cylinder's cap and side have a dot product of 0, below the limit of
    // about 0.82, so the rim stays hard.
    auto joined = [&](size_t a, size_t b) {
        glm::vec2 s = normals[a] + normals[b];
        return glm::dot(normals[a], normals[b]) > creaseCos && glm::length(s) > 0 ? glm::normalize(s) : normals[b];
    };
    float along = 0.0f;
    for (size_t j = 0; j + 1 < n; ++j) {
        glm::vec2 p0 = profile[j], p1 = profile[j + 1];
        glm::vec2 n0 = j > 0 ? joined(j - 1, j) : normals[j];
        glm::vec2 n1 = j + 2 < n ? joined(j + 1, j) : normals[j];
        float len = glm::length(p1 - p0);
        if (len <= 0) continue;
        auto vert = [&](glm::vec2 p, glm::vec2 nn, int k, float v) {
            float a = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(segments);
            float s = std::sin(a), c = std::cos(a);
            // The angle is not wrapped, so the last column ends at a full turn times the largest
            // radius instead of jumping back to 0. For a radius of 0.05 that is about 0.314.
            // Narrower parts share this width.
            return Vertex{glm::vec3(p.x * s, p.y, p.x * c), glm::normalize(glm::vec3(nn.x * s, nn.y, nn.x * c)),
                          glm::vec2(a * maxRadius, v)};
        };
        for (int k = 0; k < segments; ++k) {
            Vertex a = vert(p0, n0, k, along), b = vert(p0, n0, k + 1, along);
            Vertex c = vert(p1, n1, k + 1, along + len), d = vert(p1, n1, k, along + len);
            if (p0.x <= 0.0f && p1.x <= 0.0f) continue;
            if (p0.x <= 0.0f) {
                // On the axis a and b are the same point, so a single triangle is enough; its tip
                // takes the middle of the two u values to keep the texture from leaning to one
                // side.
                a.uv.x = (a.uv.x + b.uv.x) * 0.5f;
                m.triangle(a, c, d);
            } else if (p1.x <= 0.0f) {
                c.uv.x = (c.uv.x + d.uv.x) * 0.5f;
                m.triangle(a, b, c);
            } else {
                m.quad(a, b, c, d);
            }
        }
        along += len;
    }
    return m;
}

Mesh baluster(float height, float radius) {
    float r = radius;
    return lathe({{0, 0},
                  {r * 0.7f, 0},
                  {r * 0.8f, height * 0.1f},
                  {r * 0.6f, height * 0.35f},
                  {r, height * 0.5f},
                  {r * 0.6f, height * 0.65f},
                  {r * 0.9f, height * 0.85f},
                  {r * 1.1f, height * 0.86f},
                  {r * 1.1f, height},
                  {0, height}},
                 10);
}

Mesh cylinder(float radius, float height, int segments) { return cone(radius, radius, height, segments); }

// The profile starts and ends on the axis, which makes lathe add both end caps. A radius of 0 at
// one end makes that cap's segment zero long, and lathe skips it.
Mesh cone(float bottomRadius, float topRadius, float height, int segments) {
    return lathe({{0, 0}, {bottomRadius, 0}, {topRadius, height}, {0, height}}, segments);
}

// Builds the rod along Y and maps it onto a right-handed frame whose y axis runs from a to b. The
// spheres hide the flat caps and reach past a and b by their radii, so the whole is longer than
// the distance between the points. Coinciding points give an empty mesh, without spheres.
Mesh limb(glm::vec3 a, glm::vec3 b, float radiusA, float radiusB, int sides) {
    glm::vec3 axis = b - a;
    float len = glm::length(axis);
    Mesh m;
    if (len <= 0) return m;
    glm::vec3 y = axis / len, x = anyPerpendicular(y), z = glm::cross(x, y);
    glm::mat4 frame(glm::vec4(x, 0), glm::vec4(y, 0), glm::vec4(z, 0), glm::vec4(a, 1));
    m.add(cone(radiusA, radiusB, len, sides), frame);
    m.add(sphere(radiusA, sides, sides / 2 + 1), translate(a));
    m.add(sphere(radiusB, sides, sides / 2 + 1), translate(b));
    return m;
}

// Neighbouring segments of the profile differ by 180 / rings degrees, so under lathe's 35 degree
// limit the shading is smooth from 6 rings up (30 degrees), while 5 rings (36 degrees) show edges.
Mesh sphere(float radius, int segments, int rings) {
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        float phi = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(rings);
        // The poles are set to exactly 0 because the cosine of a rounded quarter turn is not, and
        // lathe needs a radius of 0 to close the ends.
        float r = (i == 0 || i == rings) ? 0.0f : radius * std::cos(phi);
        profile.push_back({r, radius * std::sin(phi)});
    }
    return lathe(profile, segments);
}

Mesh tube(const std::vector<glm::vec3>& path, float radius, int sides, bool closed) {
    Mesh m;
    size_t n = path.size();
    if (n < 2) return m;
    std::vector<glm::vec3> tangents(n), frameN(n), frameB(n);
    for (size_t i = 0; i < n; ++i) {
        glm::vec3 prev = (i > 0) ? path[i - 1] : (closed ? path[n - 1] : path[i]);
        glm::vec3 next = (i + 1 < n) ? path[i + 1] : (closed ? path[0] : path[i]);
        // The points on either side must not coincide, or there is no direction to normalize. The
        // ends of an open path use their single neighbour.
        tangents[i] = glm::normalize(next - prev);
    }
    frameN[0] = anyPerpendicular(tangents[0]);
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) {
            // Carries the previous ring's normal along, less its part along the new tangent, so
            // rings do not spin between points. If nothing is left, a fresh perpendicular is
            // chosen.
            glm::vec3 p = frameN[i - 1] - tangents[i] * glm::dot(frameN[i - 1], tangents[i]);
            frameN[i] = glm::length(p) > 1e-6f ? glm::normalize(p) : anyPerpendicular(tangents[i]);
        }
        frameB[i] = glm::cross(tangents[i], frameN[i]);
    }
    std::vector<float> along(n + 1, 0.0f);
    // The extra entry is the length of the closing span. A closed tube's last ring reuses the
    // position of ring 0 with this full length, so the texture runs on instead of back to 0.
    for (size_t i = 1; i <= n; ++i) along[i] = along[i - 1] + glm::length(path[i % n] - path[i - 1]);
    auto ring = [&](size_t i, int k, float v) {
        float a = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(sides);
        glm::vec3 dir = frameN[i % n] * std::cos(a) + frameB[i % n] * std::sin(a);
        return Vertex{path[i % n] + dir * radius, dir, glm::vec2(a * radius, v)};
    };
    size_t spans = closed ? n : n - 1;
    for (size_t i = 0; i < spans; ++i)
        for (int k = 0; k < sides; ++k)
            m.quad(ring(i, k, along[i]), ring(i, k + 1, along[i]), ring(i + 1, k + 1, along[i + 1]),
                   ring(i + 1, k, along[i + 1]));
    if (!closed) {
        for (int end = 0; end < 2; ++end) {
            size_t i = end == 0 ? 0 : n - 1;
            glm::vec3 nrm = end == 0 ? -tangents[i] : tangents[i];
            Vertex centre{path[i], nrm, glm::vec2(0)};
            for (int k = 0; k < sides; ++k) {
                Vertex a = ring(i, k, 0), b = ring(i, k + 1, 0);
                // Replacing the sideways ring normals gives the flat cap a hard edge against the
                // tube wall.
                a.normal = b.normal = nrm;
                glm::vec3 pa = a.position - path[i], pb = b.position - path[i];
                a.uv = glm::vec2(glm::dot(pa, frameN[i]), glm::dot(pa, frameB[i]));
                b.uv = glm::vec2(glm::dot(pb, frameN[i]), glm::dot(pb, frameB[i]));
                if (end == 0)
                    m.triangle(centre, b, a);
                else
                    m.triangle(centre, a, b);
            }
        }
    }
    return m;
}

Mesh extrude(const std::vector<glm::vec2>& points, float depth) {
    Mesh m;
    float hz = depth * 0.5f;
    // Either winding is accepted; the rest assumes counter-clockwise.
    float area = 0.0f;
    // Sums twice the signed area; a negative result means the points run clockwise.
    for (size_t i = 0; i < points.size(); ++i) {
        glm::vec2 p = points[i], q = points[(i + 1) % points.size()];
        area += p.x * q.y - q.x * p.y;
    }
    std::vector<glm::vec2> outline(points);
    if (area < 0) std::reverse(outline.begin(), outline.end());
    std::vector<int> tris = triangulate(outline);
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        glm::vec2 a = outline[tris[i]], b = outline[tris[i + 1]], c = outline[tris[i + 2]];
        auto front = [&](glm::vec2 p) { return Vertex{glm::vec3(p, hz), glm::vec3(0, 0, 1), p}; };
        // Negating x keeps the texture from appearing mirrored when seen from behind.
        auto back = [&](glm::vec2 p) { return Vertex{glm::vec3(p, -hz), glm::vec3(0, 0, -1), glm::vec2(-p.x, p.y)}; };
        m.triangle(front(a), front(b), front(c));
        m.triangle(back(a), back(c), back(b));
    }
    float along = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
        glm::vec2 p0 = outline[i], p1 = outline[(i + 1) % outline.size()];
        glm::vec2 e = p1 - p0;
        float len = glm::length(e);
        if (len <= 0) continue;
        // The edge direction turned to its right, which is outward only for a counter-clockwise
        // outline.
        glm::vec3 nrm(e.y / len, -e.x / len, 0);
        m.quad(Vertex{glm::vec3(p0, -hz), nrm, {along, -hz}}, Vertex{glm::vec3(p1, -hz), nrm, {along + len, -hz}},
               Vertex{glm::vec3(p1, hz), nrm, {along + len, hz}}, Vertex{glm::vec3(p0, hz), nrm, {along, hz}});
        along += len;
    }
    return m;
}

// Returns steps + 1 points with both ends included, so steps must be at least 1 and a full circle
// repeats its first point. With a1 below a0 it runs backwards: 180 to 0 in 10 steps goes down 18
// degrees at a time.
std::vector<glm::vec3> arc(float radius, float a0, float a1, int steps) {
    std::vector<glm::vec3> pts;
    for (int i = 0; i <= steps; ++i) {
        float a = glm::radians(a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps));
        pts.push_back({radius * std::cos(a), radius * std::sin(a), 0.0f});
    }
    return pts;
}

}  // namespace ag
