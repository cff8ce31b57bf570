// The creatures: the big spider, the crow, a rat and the robot. Bodies stand
// on their origin and face +z; legs and wings hang on them from their joints
// (see the README for where).
#include <cmath>

#include "Recipes.h"

namespace ag {

namespace {

Mesh ellipsoid(glm::vec3 centre, glm::vec3 radii, int segments = 16) {
    return Mesh().add(sphere(1.0f, segments, segments * 2 / 3), translate(centre) * scale(radii));
}

Mesh spiderBody() {
    Mesh m = ellipsoid({0, 0.3f, 0.1f}, {0.13f, 0.085f, 0.15f});        // head and thorax
    m.add(ellipsoid({0, 0.37f, -0.24f}, {0.2f, 0.17f, 0.26f}, 20));     // abdomen
    m.add(limb({0, 0.31f, -0.04f}, {0, 0.33f, -0.02f}, 0.04f, 0.04f));  // waist
    // Eight eyes in two rows on the front of the head.
    for (int i = 0; i < 4; ++i) {
        float x = -0.045f + 0.03f * static_cast<float>(i);
        m.add(sphere(i == 1 || i == 2 ? 0.014f : 0.01f, 8, 6), translate({x, 0.355f, 0.215f}));
        m.add(sphere(0.008f, 6, 4), translate({x * 1.2f, 0.375f, 0.195f}));
    }
    for (float s : {-1.0f, 1.0f}) {
        m.add(limb({s * 0.03f, 0.28f, 0.23f}, {s * 0.025f, 0.2f, 0.27f}, 0.022f, 0.006f, 8));  // fangs
        m.add(limb({s * 0.06f, 0.27f, 0.22f}, {s * 0.1f, 0.24f, 0.32f}, 0.012f, 0.01f, 6));    // palps
    }
    return m;
}

// One leg, reaching out along +x from its hip: up to the knee, then down to
// the floor when the hip is 0.3 m up.
Mesh spiderLeg() {
    glm::vec3 hip(0, 0, 0), knee(0.28f, 0.2f, 0), ankle(0.5f, -0.12f, 0), tip(0.6f, -0.3f, 0);
    Mesh m = limb(hip, knee, 0.024f, 0.02f);
    m.add(limb(knee, ankle, 0.018f, 0.013f));
    m.add(limb(ankle, tip, 0.011f, 0.004f, 8));
    return m;
}

Mesh crowBody() {
    Mesh m = Mesh().add(ellipsoid({0, 0, 0}, {0.07f, 0.075f, 0.14f}), place({0, 0.16f, 0}, 0, -15));
    m.add(sphere(0.05f, 14, 10), translate({0, 0.25f, 0.12f}));
    m.add(cone(0.018f, 0.0f, 0.065f, 8), place({0, 0.245f, 0.16f}, 0, 80) * scale({1, 1, 0.7f}));  // beak
    for (float s : {-1.0f, 1.0f}) m.add(sphere(0.008f, 6, 4), translate({s * 0.035f, 0.265f, 0.15f}));
    // Tail feathers fanning out behind.
    m.add(extrude({{-0.03f, 0.0f}, {0.03f, 0.0f}, {0.06f, -0.15f}, {0.0f, -0.17f}, {-0.06f, -0.15f}}, 0.012f),
          place({0, 0.14f, -0.11f}, 0, 90 - 20));
    for (float s : {-1.0f, 1.0f}) {
        m.add(limb({s * 0.025f, 0.1f, 0.0f}, {s * 0.025f, 0.01f, 0.01f}, 0.006f, 0.005f, 6));
        for (float yaw : {-25.0f, 0.0f, 25.0f})
            m.add(limb({0, 0, 0}, {0, 0, 0.045f}, 0.004f, 0.003f, 4), place({s * 0.025f, 0.006f, 0.01f}, yaw));
        m.add(limb({0, 0, 0}, {0, 0, -0.03f}, 0.004f, 0.003f, 4), translate({s * 0.025f, 0.006f, 0.01f}));
    }
    return m;
}

// A wing spread out along +x from the shoulder, ragged at the trailing edge.
Mesh crowWing() {
    std::vector<glm::vec2> outline{{0.0f, 0.05f},   {0.15f, 0.06f},  {0.3f, 0.03f},   {0.4f, -0.04f}, {0.36f, -0.07f},
                                   {0.32f, -0.06f}, {0.28f, -0.1f},  {0.24f, -0.08f}, {0.2f, -0.12f}, {0.16f, -0.1f},
                                   {0.12f, -0.13f}, {0.08f, -0.11f}, {0.0f, -0.09f}};
    // Laid flat: the outline's y becomes z, so the leading edge faces forward.
    return Mesh().add(extrude(outline, 0.012f), rotateX(90.0f));
}

Mesh rat() {
    Mesh m = ellipsoid({0, 0.045f, 0}, {0.045f, 0.04f, 0.09f});
    m.add(ellipsoid({0, 0.055f, 0.1f}, {0.03f, 0.03f, 0.05f}));
    m.add(cone(0.015f, 0.004f, 0.04f, 8), place({0, 0.05f, 0.14f}, 0, 80));  // snout
    for (float s : {-1.0f, 1.0f}) {
        m.add(ellipsoid({s * 0.024f, 0.085f, 0.09f}, {0.014f, 0.016f, 0.004f}, 10));  // ears
        m.add(sphere(0.005f, 6, 4), translate({s * 0.018f, 0.068f, 0.125f}));
        for (float z : {-0.05f, 0.05f}) m.add(ellipsoid({s * 0.03f, 0.008f, z + 0.01f}, {0.01f, 0.008f, 0.016f}, 8));
    }
    std::vector<glm::vec3> tail;
    for (int i = 0; i <= 10; ++i) {
        float t = static_cast<float>(i) / 10.0f;
        tail.push_back({0.03f * std::sin(t * 5.0f), 0.035f - 0.03f * t, -0.085f - 0.2f * t});
    }
    m.add(tube(tail, 0.006f, 6));
    return m;
}

Mesh robotBody() {
    // A squat machine on wheels with a boxy chest and claw arms; the head sits
    // on the neck at y = 0.62.
    Mesh m = box({-0.2f, 0.07f, -0.22f}, {0.2f, 0.19f, 0.22f});
    for (float x : {-0.21f, 0.21f})
        for (float z : {-0.15f, 0.15f})
            m.add(cylinder(0.07f, 0.05f, 14), place({x - (x > 0 ? 0.0f : 0.05f), 0.07f, z}, 0, 0, -90));
    m.add(box({-0.18f, 0.19f, -0.14f}, {0.18f, 0.56f, 0.14f}));   // chest
    m.add(box({-0.12f, 0.3f, 0.14f}, {0.12f, 0.46f, 0.155f}));    // front panel
    m.add(cylinder(0.04f, 0.06f, 10), translate({0, 0.56f, 0}));  // neck
    for (float s : {-1.0f, 1.0f}) {
        m.add(sphere(0.05f, 10, 8), translate({s * 0.2f, 0.5f, 0}));
        m.add(limb({s * 0.22f, 0.5f, 0}, {s * 0.24f, 0.36f, 0.12f}, 0.03f, 0.025f));
        m.add(limb({s * 0.24f, 0.36f, 0.12f}, {s * 0.24f, 0.34f, 0.28f}, 0.025f, 0.02f));
        m.add(box({s * 0.24f - 0.01f, 0.33f, 0.28f}, {s * 0.24f + 0.01f, 0.35f, 0.34f}));
        m.add(box({s * 0.24f - 0.03f, 0.3f, 0.29f}, {s * 0.24f + 0.03f, 0.32f, 0.33f}));
    }
    return m;
}

Mesh robotHead() {
    Mesh m = box({-0.12f, 0.0f, -0.1f}, {0.12f, 0.16f, 0.1f});
    for (float s : {-1.0f, 1.0f}) {
        m.add(cylinder(0.035f, 0.03f, 14), place({s * 0.055f, 0.085f, 0.1f}, 0, 90));   // eyes
        m.add(box({s * 0.12f, 0.05f, -0.03f}, {s * 0.12f + s * 0.02f, 0.11f, 0.03f}));  // ear plates
    }
    m.add(cylinder(0.005f, 0.12f, 6), translate({0.06f, 0.16f, -0.04f}));
    m.add(sphere(0.015f, 8, 6), translate({0.06f, 0.285f, -0.04f}));
    m.add(box({-0.06f, 0.025f, 0.1f}, {0.06f, 0.04f, 0.108f}));  // mouth grille
    return m;
}

}  // namespace

// A spider web of thin threads in its YZ plane, the way it hangs across a
// passage: 6.1 m high and 4.2 m wide from its origin at the bottom centre,
// so that the web's scale (0.163, 0.328, 0.284) makes it 2 m by 1.2 m.
Mesh spiderWeb() {
    const float h = 6.1f, w = 4.2f, r = 0.05f;
    const glm::vec3 hub{0, h * 0.55f, 0};
    const int spokes = 12, rings = 6;
    auto rim = [&](int i, float k) {
        float a = 6.2831853f * static_cast<float>(i) / spokes;
        return hub + k * glm::vec3(0, std::sin(a) * h * 0.5f, std::cos(a) * w * 0.5f);
    };
    Mesh m;
    for (int i = 0; i < spokes; ++i) m.add(tube({hub, rim(i, 1.0f)}, r, 4));
    for (int ring = 1; ring <= rings; ++ring) {
        float k = static_cast<float>(ring) / rings;
        std::vector<glm::vec3> loop;
        for (int i = 0; i <= spokes; ++i) loop.push_back(rim(i % spokes, k * (0.9f + 0.1f * (i % 2))));
        m.add(tube(loop, r * 0.8f, 4));
    }
    return m;
}

MeshRecipes creatureMeshes() {
    return {
        {"spider_body", spiderBody},
        {"spider_leg", spiderLeg},
        {"spider_web", spiderWeb},
        {"crow_body", crowBody},
        {"crow_wing", crowWing},
        {"rat", rat},
        {"robot_body", robotBody},
        {"robot_head", robotHead},
    };
}

}  // namespace ag
