// Pieces of the game-over cut scenes: the cellar's guillotine, whose blade
// drops on its own, and a bear trap whose jaws snap shut on their hinges.
#include <cmath>

#include "Recipes.h"

namespace ag {

namespace {

// Standing on y = 0, the opening facing +z: two posts, the crossbeam, the
// stock with the neck hole, a platform and the lever on the right.
Mesh guillotineFrame() {
    Mesh m = box({-0.6f, 0, -0.5f}, {0.6f, 0.12f, 0.5f});  // platform
    for (float s : {-1.0f, 1.0f}) {
        m.add(box({s * 0.36f - 0.06f, 0.12f, -0.06f}, {s * 0.36f + 0.06f, 2.4f, 0.06f}));  // post
        m.add(box({s * 0.36f - 0.04f, 0.12f, -0.45f}, {s * 0.36f + 0.04f, 0.2f, 0.45f}));  // foot
        // Braces from the feet up the posts.
        m.add(limb({s * 0.36f, 0.15f, 0.4f}, {s * 0.36f, 0.9f, 0.06f}, 0.03f, 0.03f, 6));
        m.add(limb({s * 0.36f, 0.15f, -0.4f}, {s * 0.36f, 0.9f, -0.06f}, 0.03f, 0.03f, 6));
        // The stock's two halves, each side of the neck.
        m.add(box({s * 0.3f - s * 0.2f, 0.45f, -0.05f}, {s * 0.3f, 0.62f, 0.05f}));
    }
    m.add(box({-0.46f, 2.4f, -0.08f}, {0.46f, 2.55f, 0.08f}));  // crossbeam
    m.add(box({-0.3f, 0.62f, -0.05f}, {0.3f, 0.7f, 0.05f}));    // top of the stock
    m.add(box({-0.3f, 0.38f, -0.05f}, {0.3f, 0.45f, 0.05f}));   // bottom of the stock
    m.add(tube({{0.42f, 1.0f, 0.0f}, {0.7f, 1.0f, 0.0f}}, 0.02f, 6));       // lever pin
    m.add(tube({{0.7f, 1.0f, 0.0f}, {0.7f, 1.55f, 0.12f}}, 0.025f, 6));     // lever
    m.add(tube({{0.06f, 2.5f, 0.0f}, {0.42f, 2.5f, 0.0f}, {0.42f, 1.0f, 0.0f}}, 0.006f, 4));  // cord
    return m;
}

// The blade with its weight, its slanted edge at the bottom, centred on x.
Mesh guillotineBlade() {
    Mesh m = extrude({{-0.3f, 0.0f}, {0.3f, 0.16f}, {0.3f, 0.42f}, {-0.3f, 0.42f}}, 0.015f);
    m.add(box({-0.3f, 0.42f, -0.04f}, {0.3f, 0.55f, 0.04f}));  // weight
    return m;
}

// The pan, base bar and springs; the jaws are pieces of their own.
Mesh bearTrapBase() {
    Mesh m = cylinder(0.05f, 0.01f, 16);
    m.add(box({-0.3f, 0, -0.02f}, {0.3f, 0.012f, 0.02f}));
    for (float s : {-1.0f, 1.0f}) {
        m.add(box({s * 0.2f - 0.03f, 0, -0.015f}, {s * 0.2f + 0.03f, 0.03f, 0.015f}));
        m.add(box({s * 0.26f - 0.06f, 0.005f, -0.01f}, {s * 0.26f + 0.06f, 0.02f, 0.01f}));
    }
    return m;
}

// One jaw lying flat on the +x side, hinged along z: a half ring with teeth
// standing up. Turned +80 degrees about z it stands shut.
Mesh bearTrapJaw() {
    Mesh m = Mesh().add(tube(arc(0.16f, -90, 90, 14), 0.01f, 6), rotateX(90.0f));
    for (int i = 0; i < 7; ++i) {
        float a = glm::radians(-75.0f + 25.0f * static_cast<float>(i));
        m.add(cone(0.01f, 0.0f, 0.04f, 6), translate({0.16f * std::cos(a), 0.004f, 0.16f * std::sin(a)}));
    }
    return m;
}

}  // namespace

MeshRecipes cutSceneMeshes() {
    return {
        {"guillotine_frame", guillotineFrame},
        {"guillotine_blade", guillotineBlade},
        {"bear_trap_base", bearTrapBase},
        {"bear_trap_jaw", bearTrapJaw},
    };
}

}  // namespace ag
