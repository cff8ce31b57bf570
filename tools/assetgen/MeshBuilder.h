#pragma once
// Triangle meshes built from a few primitives. Faces wind counter-clockwise
// seen from outside; texture coordinates are in metres, so a material's tiling
// stays the same size on every piece of furniture.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace ag {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    size_t triangleCount() const { return indices.size() / 3; }
    // Appends another mesh moved by `transform`. Normals follow the inverse
    // transpose, and a mirroring transform flips the winding so faces stay outward.
    Mesh& add(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f));
    void triangle(const Vertex& a, const Vertex& b, const Vertex& c);
    // Corners counter-clockwise seen from the front.
    void quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;
};

glm::mat4 translate(glm::vec3 offset);
glm::mat4 scale(glm::vec3 factors);
glm::mat4 rotateX(float degrees);
glm::mat4 rotateY(float degrees);
glm::mat4 rotateZ(float degrees);
// Where a mesh goes: translate(at) * rotateY(yaw) ... written as one call.
glm::mat4 place(glm::vec3 at, float yawDegrees = 0.0f, float pitchDegrees = 0.0f, float rollDegrees = 0.0f);

// An axis-aligned box between two corners; texture coordinates follow the
// corners' world position, so boxes that touch continue each other's grain.
Mesh box(glm::vec3 min, glm::vec3 max);
// A box of the given size with its centre at the origin.
Mesh cube(glm::vec3 size);
// A box standing at (x, y, z) on its bottom face: width along x, height, depth along z.
Mesh block(float x, float y, float z, float width, float height, float depth);
// Revolves a profile of (radius, height) points, listed bottom to top, about
// the Y axis. Corners sharper than about 35 degrees stay hard; radius 0 closes.
Mesh lathe(const std::vector<glm::vec2>& profile, int segments);
// A turned post (table leg, baluster) from y = 0 up, about `radius` thick.
Mesh baluster(float height, float radius);
// A closed cylinder along Y from y = 0 to y = height.
Mesh cylinder(float radius, float height, int segments);
// A cylinder with different radii at the bottom and top.
Mesh cone(float bottomRadius, float topRadius, float height, int segments);
// A tapered rod from a to b with rounded ends, for limbs and legs.
Mesh limb(glm::vec3 a, glm::vec3 b, float radiusA, float radiusB, int sides = 10);
// A sphere centred on the origin.
Mesh sphere(float radius, int segments, int rings);
// A circle of `radius` swept along a path of points; closed paths join up.
Mesh tube(const std::vector<glm::vec3>& path, float radius, int sides, bool closed = false);
// A simple polygon in XY (either winding) extruded from z = -depth/2 to +depth/2.
Mesh extrude(const std::vector<glm::vec2>& outline, float depth);
// Points along an arc in the XY plane, from angle a0 to a1 (degrees).
std::vector<glm::vec3> arc(float radius, float a0, float a1, int steps);

}  // namespace ag
