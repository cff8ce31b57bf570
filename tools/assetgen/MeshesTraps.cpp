// The bear traps the house enemies lay. The game's trap is the cut scenes'
// base and jaws (MeshesCutScenes.cpp); the nightmare trap has jaws of its own,
// with long crooked teeth, and the leg a trap holds.
#include <cmath>

#include "Recipes.h"

namespace ag {

namespace {

// As bear_trap_jaw (lying flat on the +x side, hinged along z, shut turned
// +80 degrees about z), its ring thicker and its teeth long and leaning.
Mesh bearTrapJawNightmare() {
    Mesh m = Mesh().add(tube(arc(0.16f, -90, 90, 14), 0.013f, 6), rotateX(90.0f));
    for (int i = 0; i < 9; ++i) {
        float a = glm::radians(-80.0f + 20.0f * static_cast<float>(i));
        float length = 0.05f + 0.025f * static_cast<float>((i * 5) % 3);
        float lean = -12.0f + 9.0f * static_cast<float>((i * 7) % 4);
        m.add(cone(0.012f, 0.0f, length, 6),
              translate({0.16f * std::cos(a), 0.004f, 0.16f * std::sin(a)}) * rotateZ(lean) * rotateX(lean * 0.5f));
    }
    return m;
}

// The player's own leg caught in the jaws, from the shoe up to the hip, the
// way the player sees it looking down; standing on the origin, facing +z.
Mesh caughtLeg() {
    Mesh m = limb({0, 0.07f, -0.02f}, {0, 0.5f, -0.04f}, 0.055f, 0.065f);            // the shin
    m.add(limb({0, 0.48f, -0.04f}, {0, 0.95f, -0.02f}, 0.065f, 0.085f));              // the thigh
    m.add(box({-0.05f, 0, -0.09f}, {0.05f, 0.08f, 0.15f}));                              // the shoe
    m.add(sphere(1.0f, 10, 6), translate({0, 0.04f, 0.13f}) * scale({0.05f, 0.04f, 0.04f}));  // its toe
    return m;
}

}  // namespace

MeshRecipes trapMeshes() {
    return {
        {"bear_trap_jaw_nm", bearTrapJawNightmare},
        {"caught_leg", caughtLeg},
    };
}

}  // namespace ag
