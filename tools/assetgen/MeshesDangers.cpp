// The guard robot's gun, the crow's nest and the explosive trap. Each stands
// on its origin and faces +z.
#include <cmath>

#include "Recipes.h"

namespace ag {

namespace {

// Two barrels side by side on a block, the muzzles at z = 0.34, x = +-0.035.
Mesh robotGun() {
    Mesh m = box({-0.07f, -0.05f, -0.08f}, {0.07f, 0.05f, 0.1f});
    for (float s : {-1.0f, 1.0f}) m.add(cylinder(0.022f, 0.26f, 12), place({s * 0.035f, 0, 0.08f}, 0, 90));
    m.add(box({-0.02f, -0.1f, -0.04f}, {0.02f, -0.05f, 0.02f}));  // the mount
    return m;
}

// A bowl of twigs: short sticks laid round in three rings.
Mesh crowNest() {
    Mesh m = lathe({{0.0f, 0.0f}, {0.12f, 0.01f}, {0.17f, 0.06f}, {0.16f, 0.08f}, {0.1f, 0.04f}, {0.0f, 0.03f}}, 16);
    for (int ring = 0; ring < 3; ++ring)
        for (int i = 0; i < 12; ++i) {
            float a = (float(i) + 0.5f * float(ring)) / 12.0f * 6.2832f;
            float r = 0.14f + 0.015f * float(ring), y = 0.03f + 0.02f * float(ring);
            glm::vec3 p{r * std::cos(a), y, r * std::sin(a)};
            glm::vec3 q{r * std::cos(a + 0.7f), y + 0.01f, r * std::sin(a + 0.7f)};
            m.add(limb(p, q, 0.006f, 0.005f, 5));
        }
    return m;
}

// A squat metal box on the floor with a lamp dome and a trip plate.
Mesh explosiveTrap() {
    Mesh m = box({-0.16f, 0.0f, -0.12f}, {0.16f, 0.14f, 0.12f});
    m.add(box({-0.3f, 0.0f, 0.14f}, {0.3f, 0.012f, 0.5f}));  // the plate
    m.add(sphere(0.04f, 10, 8), translate({0.08f, 0.15f, 0}));
    m.add(cylinder(0.015f, 0.1f, 8), translate({-0.08f, 0.14f, 0}));
    return m;
}

}  // namespace

MeshRecipes dangerMeshes() {
    return {
        {"robot_gun", robotGun},
        {"crow_nest", crowNest},
        {"explosive_trap", explosiveTrap},
    };
}

}  // namespace ag
