// Lights, the attic fan, the well in the yard and the car in the garage.
#include <cmath>

#include "Recipes.h"

namespace ag {

namespace {

// A lamp shade open at both ends: outside up, then inside down.
Mesh shade(float bottomRadius, float topRadius, float height) {
    const float t = 0.006f;
    return lathe({{bottomRadius - t, 0.0f},
                  {bottomRadius, 0.0f},
                  {topRadius, height},
                  {topRadius - t, height},
                  {bottomRadius - t, 0.0f}},
                 24);
}

Mesh floorLamp() {
    Mesh m = lathe({{0, 0}, {0.16f, 0}, {0.16f, 0.02f}, {0.1f, 0.05f}, {0.02f, 0.07f}, {0, 0.07f}}, 24);
    m.add(cylinder(0.012f, 1.45f, 10), translate({0, 0.06f, 0}));
    m.add(sphere(0.04f, 12, 8), translate({0, 1.4f, 0}));  // bulb
    m.add(shade(0.22f, 0.11f, 0.28f), translate({0, 1.3f, 0}));
    return m;
}

// Hangs from its origin (the ceiling rose) downwards.
Mesh ceilingLamp() {
    Mesh m = cylinder(0.06f, 0.03f, 16);
    m.add(cylinder(0.006f, 0.55f, 6), translate({0, -0.55f, 0}));
    m.add(cylinder(0.025f, 0.06f, 12), translate({0, -0.6f, 0}));
    m.add(sphere(0.045f, 12, 8), translate({0, -0.64f, 0}));
    m.add(shade(0.2f, 0.04f, 0.14f), translate({0, -0.72f, 0}));
    return m;
}

Mesh candle() {
    Mesh m = lathe({{0, 0},
                    {0.05f, 0},
                    {0.05f, 0.01f},
                    {0.015f, 0.03f},
                    {0.015f, 0.06f},
                    {0.035f, 0.07f},
                    {0.035f, 0.08f},
                    {0, 0.08f}},
                   16);
    m.add(tube(arc(0.03f, -80, 80, 8), 0.005f, 6), place({0.05f, 0.045f, 0}));  // finger loop
    m.add(cylinder(0.018f, 0.14f, 12), translate({0, 0.08f, 0}));
    m.add(cylinder(0.002f, 0.015f, 4), translate({0, 0.22f, 0}));
    return m;
}

// Four blades round a hub, turning about z; centred on the hub.
Mesh fan() {
    Mesh m;
    m.add(cylinder(0.07f, 0.08f, 16), place({0, 0, -0.04f}, 0, 90));
    for (int i = 0; i < 4; ++i) {
        Mesh blade =
            extrude({{0.06f, -0.05f}, {0.42f, -0.09f}, {0.48f, -0.02f}, {0.46f, 0.08f}, {0.06f, 0.05f}}, 0.01f);
        m.add(blade, rotateZ(static_cast<float>(i) * 90.0f) * rotateX(18.0f));
    }
    return m;
}

Mesh well() {
    // A ring of stone with the shaft going down into the dark.
    Mesh m = lathe({{0.7f, 0.0f},
                    {0.72f, 0.7f},
                    {0.76f, 0.72f},
                    {0.76f, 0.8f},
                    {0.5f, 0.8f},
                    {0.5f, 0.72f},
                    {0.55f, 0.7f},
                    {0.55f, -1.5f},
                    {0.0f, -1.5f}},
                   24);
    for (float x : {-0.66f, 0.66f}) m.add(box({x - 0.06f, 0.7f, -0.06f}, {x + 0.06f, 2.0f, 0.06f}));
    m.add(cylinder(0.05f, 1.5f, 12), place({-0.75f, 1.6f, 0}, 0, 0, -90));  // windlass
    m.add(box({0.75f, 1.55f, -0.02f}, {0.8f, 1.65f, 0.2f}));                // crank
    m.add(cylinder(0.01f, 0.7f, 6), translate({0.1f, 0.9f, 0}));            // rope
    m.add(lathe({{0, 0}, {0.12f, 0}, {0.14f, 0.22f}, {0.13f, 0.22f}, {0.11f, 0.02f}, {0, 0.02f}}, 16),
          translate({0.1f, 0.68f, 0}));
    for (float s : {-1.0f, 1.0f})
        m.add(box({-0.9f, -0.02f, 0}, {0.9f, 0.02f, 0.65f}),
              translate({0, 2.0f, 0}) * rotateX(s * 30.0f) * scale({1, 1, s}));
    return m;
}

// A small old hatchback, 3.8 m long, nose towards +z.
Mesh car() {
    const float halfWidth = 0.8f;
    // Side silhouette (forward, up) with the wheel arches cut out of it.
    std::vector<glm::vec2> side;
    auto arch = [&](float cz) {
        for (int i = 0; i <= 10; ++i) {
            float a = glm::radians(180.0f - 18.0f * static_cast<float>(i));
            side.push_back({cz + 0.38f * std::cos(a), 0.3f + 0.38f * std::sin(a)});
        }
    };
    side.push_back({-1.9f, 0.32f});
    arch(-1.2f);
    arch(1.25f);
    for (glm::vec2 p : std::vector<glm::vec2>{{1.9f, 0.3f},
                                              {1.92f, 0.62f},
                                              {1.8f, 0.8f},
                                              {0.85f, 0.92f},
                                              {0.2f, 1.4f},
                                              {-1.45f, 1.44f},
                                              {-1.82f, 1.2f},
                                              {-1.9f, 0.9f}})
        side.push_back(p);
    Mesh m;
    m.add(extrude(side, halfWidth * 2.0f), rotateY(90.0f) * scale({-1, 1, 1}));
    // Windows as a slightly proud band round the cabin.
    std::vector<glm::vec2> glass{{0.72f, 0.98f}, {0.15f, 1.35f}, {-1.38f, 1.38f}, {-1.72f, 1.17f}, {-1.75f, 0.98f}};
    m.add(extrude(glass, halfWidth * 2.0f + 0.02f), rotateY(90.0f) * scale({-1, 1, 1}));
    for (float z : {-1.2f, 1.25f})
        for (float x : {-0.68f, 0.68f}) {
            m.add(cylinder(0.3f, 0.18f, 20), place({x - 0.09f, 0.3f, z}, 0, 0, -90));  // a vertex rests on the floor
            m.add(cylinder(0.16f, 0.2f, 12), place({x - 0.1f, 0.3f, z}, 0, 0, -90));   // hub cap
        }
    m.add(box({-0.82f, 0.28f, 1.84f}, {0.82f, 0.42f, 1.95f}));    // front bumper
    m.add(box({-0.82f, 0.28f, -1.95f}, {0.82f, 0.42f, -1.84f}));  // rear bumper
    for (float x : {-0.58f, 0.58f}) {
        m.add(cylinder(0.09f, 0.06f, 14), place({x, 0.66f, 1.88f}, 0, 90));               // headlights
        m.add(box({x - 0.1f, 0.75f, -1.93f}, {x + 0.1f, 0.9f, -1.88f}));                  // tail lights
        m.add(box({x * 1.45f - 0.06f, 0.98f, 0.62f}, {x * 1.45f + 0.06f, 1.06f, 0.7f}));  // mirrors
    }
    m.add(box({-0.45f, 0.45f, 1.88f}, {0.45f, 0.6f, 1.93f}));  // grille
    for (float x : {-halfWidth - 0.005f, halfWidth - 0.005f})
        m.add(box({x, 0.5f, -0.05f}, {x + 0.01f, 0.93f, -0.03f}));  // door seams
    return m;
}

}  // namespace

MeshRecipes fixtureMeshes() {
    return {
        {"lamp_floor", floorLamp},
        {"lamp_ceiling", ceilingLamp},
        {"candle", candle},
        {"fan", fan},
        {"well", well},
        {"car", car},
    };
}

}  // namespace ag
