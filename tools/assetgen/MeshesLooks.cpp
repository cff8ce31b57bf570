// What the visual modes bring into the house: the flashlight and the candle
// flame of flashlight mode, and the holiday decorations (the tree with its
// baubles, lights and star, garlands with their bulbs, presents).
//
// Baubles and bulbs come in four colours from one texture, `holiday_bulbs`
// (four bands across u): each one's texture coordinates sit in the middle of
// its colour's band, so a whole string of them is one mesh and one material.
#include <cmath>

#include "Recipes.h"

namespace ag {

namespace {

constexpr float kPi = 3.14159265f;

// The mesh with every texture coordinate in the middle of colour band `band` (0..3).
Mesh inBand(Mesh m, int band) {
    for (Vertex& v : m.vertices) v.uv = glm::vec2((static_cast<float>(band % 4) + 0.5f) / 4.0f, 0.5f);
    return m;
}

// A flashlight along +z, centred on its origin: a ribbed body, the wider head
// in front and the switch on top. Its glass is `torch_lens`.
Mesh torch() {
    Mesh m = lathe({{0, -0.1f},
                    {0.017f, -0.1f},
                    {0.018f, -0.095f},
                    {0.018f, 0.03f},
                    {0.027f, 0.07f},
                    {0.028f, 0.1f},
                    {0.024f, 0.1f},
                    {0.024f, 0.095f},
                    {0, 0.095f}},
                   20);
    m = Mesh().add(m, rotateX(90));  // the lathe's axis (y) along +z
    for (float z : {-0.07f, -0.05f, -0.03f}) m.add(cylinder(0.0195f, 0.006f, 20), place({0, 0, z}, 0, 90));
    m.add(block(0, 0.017f, -0.01f, 0.008f, 0.006f, 0.02f));  // the switch
    return m;
}

// The glass at the front of `torch`.
Mesh torchLens() { return Mesh().add(cylinder(0.024f, 0.002f, 20), place({0, 0, 0.095f}, 0, 90)); }

// A flame standing on its origin, for the candles.
Mesh candleFlame() {
    return lathe({{0, 0}, {0.007f, 0.006f}, {0.009f, 0.015f}, {0.006f, 0.028f}, {0, 0.042f}}, 10);
}

// The tree's tiers: (bottom radius, bottom height, top height) from the ground up.
const float kTiers[4][3] = {{0.62f, 0.25f, 0.95f}, {0.5f, 0.7f, 1.35f}, {0.38f, 1.1f, 1.7f}, {0.25f, 1.45f, 2.0f}};

// A fir standing on its origin: a trunk in a pot and four tiers of branches.
Mesh holidayTree() {
    Mesh m = cylinder(0.05f, 0.3f, 10);
    m.add(cone(0.16f, 0.2f, 0.26f, 16));  // the pot
    for (const auto& t : kTiers) m.add(lathe({{0, t[1]}, {t[0], t[1]}, {t[0] * 0.8f, t[1] + 0.05f}, {0, t[2]}}, 14));
    return m;
}

// Points on the tiers' slopes, turning round the tree as they rise.
glm::vec3 onTree(float along, float turns, float out) {
    const float h = 0.35f + along * 1.55f;
    float radius = 0;
    for (const auto& t : kTiers)  // the widest tier at this height
        if (h >= t[1] && h <= t[2]) radius = std::max(radius, t[0] * (t[2] - h) / (t[2] - t[1]));
    const float a = along * turns * 2 * kPi;
    return {std::cos(a) * (radius + out), h, std::sin(a) * (radius + out)};
}

Mesh holidayBaubles() {
    Mesh m;
    for (int i = 0; i < 26; ++i) {
        const float along = (static_cast<float>(i) + 0.5f) / 26.0f;
        m.add(inBand(sphere(0.045f - 0.012f * along, 10, 7), i % 4), translate(onTree(along, 4.3f, 0.03f)));
    }
    return m;
}

Mesh holidayTreeLights() {
    Mesh m;
    for (int i = 0; i < 60; ++i) {
        const float along = (static_cast<float>(i) + 0.5f) / 60.0f;
        m.add(inBand(sphere(0.016f, 6, 4), (i * 3 + 1) % 4), translate(onTree(along, 6.0f, 0.01f)));
    }
    return m;
}

// A five-pointed star for the tree's top, facing +z, its lower point on the origin.
Mesh holidayStar() {
    std::vector<glm::vec2> outline;
    for (int i = 0; i < 10; ++i) {
        const float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
        const float r = i % 2 == 0 ? 0.12f : 0.05f;
        outline.push_back({r * std::cos(a), 0.1f + r * std::sin(a)});
    }
    return extrude(outline, 0.03f);
}

// A garland 3 m long along x, hanging from its two ends at the origin's
// height in two swags; `bulbs` gives the string of lights along it instead.
std::vector<glm::vec3> swags(float drop, int steps) {
    std::vector<glm::vec3> path;
    for (int i = 0; i <= steps; ++i) {
        const float s = static_cast<float>(i) / static_cast<float>(steps);
        const float swag = std::sin(std::fmod(s * 2.0f, 1.0f) * kPi);
        path.push_back({(s - 0.5f) * 3.0f, -drop * swag, 0});
    }
    return path;
}

Mesh garland() {
    Mesh m;
    // Two strands twisted round the swags, fat enough to look like fir.
    for (float phase : {0.0f, kPi}) {
        std::vector<glm::vec3> path = swags(0.28f, 96);
        for (size_t i = 0; i < path.size(); ++i) {
            const float a = phase + static_cast<float>(i) * 0.7f;
            path[i] += glm::vec3(0, std::sin(a) * 0.025f, std::cos(a) * 0.025f);
        }
        m.add(tube(path, 0.04f, 8));
    }
    return m;
}

Mesh garlandLights() {
    Mesh m;
    const std::vector<glm::vec3> path = swags(0.28f, 24);
    for (size_t i = 1; i + 1 < path.size(); ++i)
        m.add(inBand(sphere(0.02f, 6, 4), static_cast<int>(i) % 4), translate(path[i] + glm::vec3(0, -0.05f, 0.03f)));
    return m;
}

// A present of 1 m standing on its origin (scale it to size), the lid's rim proud of the box.
Mesh giftBox() {
    Mesh m = block(0, 0, 0, 1.0f, 0.86f, 1.0f);
    m.add(block(0, 0.84f, 0, 1.04f, 0.16f, 1.04f));
    return m;
}

// The ribbon round `gift_box`, crossed on the lid, with a bow.
Mesh giftRibbon() {
    Mesh m = block(0, -0.005f, 0, 0.12f, 1.01f, 1.06f);
    m.add(block(0, -0.005f, 0, 1.06f, 1.01f, 0.12f));
    for (float side : {-1.0f, 1.0f}) {
        std::vector<glm::vec3> loop;
        for (int i = 0; i <= 12; ++i) {
            const float a = static_cast<float>(i) / 12.0f * 2 * kPi;
            loop.push_back({side * (0.14f - 0.14f * std::cos(a)), 1.0f + 0.1f * std::sin(a) + 0.08f, 0});
        }
        m.add(tube(loop, 0.025f, 6, true));
    }
    return m;
}

}  // namespace

MeshRecipes looksMeshes() {
    return {
        {"torch", torch},
        {"torch_lens", torchLens},
        {"candle_flame", candleFlame},
        {"holiday_tree", holidayTree},
        {"holiday_baubles", holidayBaubles},
        {"holiday_tree_lights", holidayTreeLights},
        {"holiday_star", holidayStar},
        {"garland", garland},
        {"garland_lights", garlandLights},
        {"gift_box", giftBox},
        {"gift_ribbon", giftRibbon},
    };
}

}  // namespace ag
