// Outdoor ground: gravel, grass, dirt.
#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "Recipes.h"

namespace ag {

namespace {

// pebbles() also uses this size to turn cell widths into pixels, so images that call it must be
// this large.
constexpr int kSize = 512;
const glm::vec2 kLight = glm::normalize(glm::vec2(-0.6f, -0.8f));

glm::vec3 dirtColour(float u, float v, uint32_t seed) {
    // Broad patches pick the tone between two browns; the finer noise from the next seed adds
    // grain.
    float n = 0.5f + 0.5f * fbm(u, v, 4, 4, 6, seed);
    glm::vec3 c = glm::mix(rgb(0x2e2218), rgb(0x5e4a36), n);
    c *= 0.85f + 0.15f * fbm(u, v, 64, 64, 2, seed + 1);
    return c;
}

// One layer of pebbles: shaded domes in the cells of cellular noise.
// Returns how much pebble covers the pixel and writes its colour.
float pebbles(float u, float v, int cells, float size, uint32_t seed, glm::vec3& colour) {
    colour = glm::vec3(0.0f);
    Cell c = worley(u, v, cells, cells, seed, 0.9f);
    // Separate bytes of the cell id set angle, size and tone, so the traits vary independently.
    // The radius is 0.7 to 1 times size: 0.385 to 0.55 for gravel.
    float r = size * (0.7f + 0.3f * static_cast<float>((c.id >> 8) & 0xff) / 255.0f);
    // Squash each pebble along its own axis so they are not all round.
    float a = static_cast<float>(c.id & 0xff) / 255.0f * 3.14159f;
    // The 1.4 stretch makes the distance grow faster on one axis, so the pebble reaches only about
    // 0.71 of r there.
    glm::vec2 d(c.du * std::cos(a) + c.dv * std::sin(a), (-c.du * std::sin(a) + c.dv * std::cos(a)) * 1.4f);
    float dist = glm::length(d) / r;
    if (dist >= 1.0f) return 0.0f;
    float height = std::sqrt(1.0f - dist * dist);
    // The guard avoids normalizing a zero vector at the exact centre.
    glm::vec2 n2 = glm::length(d) > 0 ? glm::normalize(glm::vec2(c.du, c.dv)) * dist : glm::vec2(0);
    // Brightness is 1 at the centre and between 0.2 and 0.9 at the rim, depending on the side.
    float lit = 0.55f + 0.45f * height - 0.35f * glm::dot(n2, kLight);
    float tone = static_cast<float>((c.id >> 16) & 0xff) / 255.0f;
    // Each side of the split is stretched back to 0..1, so tone 0.7 lies halfway through the
    // second pair.
    glm::vec3 base = tone < 0.4f ? glm::mix(rgb(0x5c5a56), rgb(0x8e8a82), tone / 0.4f)
                                 : glm::mix(rgb(0x7a6a58), rgb(0xa89880), (tone - 0.4f) / 0.6f);
    colour = base * lit * (0.9f + 0.1f * fbm(u, v, 96, 96, 1, seed + 3));
    // Approximates the distance to the rim in pixels, which softens the edge over little more than
    // one pixel.
    return std::clamp((1.0f - dist) * r * (static_cast<float>(kSize) / cells) * 0.8f, 0.0f, 1.0f);
}

Image gravel() {
    Image img(kSize, kSize);
    img.shade([&](float u, float v) {
        glm::vec3 c = dirtColour(u, v, 1201) * 0.6f;
        glm::vec3 p(0.0f);
        // Cells go 20, 32, 44, so smaller pebbles land on top of larger ones. Every layer darkens
        // whatever it leaves uncovered, taking bare dirt to 0.85 cubed, about 0.61.
        for (int layer = 0; layer < 3; ++layer) {
            float cover = pebbles(u, v, 20 + layer * 12, 0.55f, 1202 + layer, p);
            // Shadow ring around each pebble on what lies under it.
            c = glm::mix(c * 0.85f, p, cover);
        }
        return opaque(c);
    });
    return img;
}

Image dirt() {
    Image img(kSize, kSize);
    img.shade([&](float u, float v) {
        glm::vec3 c = dirtColour(u, v, 1301);
        // Noise at or below 0 is fully dry; 0.2 gives damp 0.6 and darkens the soil by 21 percent.
        float damp = std::clamp(fbm(u, v, 3, 3, 4, 1302) * 3.0f, 0.0f, 1.0f);
        c *= 1.0f - 0.35f * damp;
        glm::vec3 p(0.0f);
        float cover = pebbles(u, v, 24, 0.3f, 1303, p);
        c = glm::mix(c, p * 0.55f, cover * 0.7f);
        float crack = ridged(u, v, 4, 4, 3, 1304);
        // Cracks start at 0.9, reach full depth near 0.967 and vanish where the soil is fully
        // damp.
        c *= 1.0f - 0.4f * std::clamp((crack - 0.9f) * 15.0f, 0.0f, 1.0f) * (1.0f - damp);
        return opaque(c);
    });
    return img;
}

Image grass() {
    Image img(kSize, kSize);
    img.shade([&](float u, float v) {
        glm::vec3 soil = dirtColour(u, v, 1401) * 0.7f;
        float lush = 0.5f + 0.5f * fbm(u, v, 3, 3, 4, 1402);
        return opaque(glm::mix(soil, rgb(0x1e2e12), lush));
    });
    // Blades seen from above, in layers from dark (deep) to light (on top).
    Rng rng(1403);
    // Layers are the outer loop because later blades paint over earlier ones; their brightness
    // goes 0.55, 0.77, 0.99.
    for (int layer = 0; layer < 3; ++layer) {
        for (int i = 0; i < 9000; ++i) {
            // Braces fix the order of the two draws, which parentheses would not. Adding or moving
            // a draw changes all the blades after it.
            glm::vec2 at{rng.unit() * kSize, rng.unit() * kSize};
            float u = at.x / kSize, v = at.y / kSize;
            // Sampled at the root from very broad noise, so neighbouring blades dry out together
            // in patches.
            float dryness = std::clamp(0.5f + fbm(u, v, 2, 2, 3, 1404), 0.0f, 1.0f);
            float angle = rng.range(0.0f, 6.2831f);
            float len = rng.range(6.0f, 16.0f);
            glm::vec2 tip = at + len * glm::vec2(std::cos(angle), std::sin(angle));
            glm::vec3 green = glm::mix(rgb(0x2a4418), rgb(0x4e6a26), rng.unit());
            glm::vec3 c = glm::mix(green, rgb(0x7a7040), dryness * 0.6f) * (0.55f + 0.22f * layer);
            img.line(at, tip, rng.range(1.0f, 2.0f), glm::vec4(c, 0.9f));
        }
    }
    return img;
}

}  // namespace

TextureRecipes groundTextures() {
    return {
        {"gravel", gravel},
        {"grass", grass},
        {"dirt", dirt},
    };
}

}  // namespace ag
