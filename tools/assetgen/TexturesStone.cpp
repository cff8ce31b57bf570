// Masonry and hard surfaces: cellar stone, flagstones, brick, concrete, roof
// tiles, rusty metal.
#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "Recipes.h"

namespace ag {

namespace {

constexpr int kSize = 512;
const glm::vec2 kLight = glm::normalize(glm::vec2(-0.6f, -0.8f));  // from the top left

// Rough stones set in mortar, from cellular noise.
Image stones(int cells, glm::vec3 light, glm::vec3 dark, glm::vec3 mortar, float gap, float damp, uint32_t seed) {
    Image img(kSize, kSize);
    const float cellPx = static_cast<float>(kSize) / cells;
    img.shade([&](float u, float v) {
        // Wobble the lookup so stone edges are not straight lines.
        float wu = u + 0.012f * fbm(u, v, 8, 8, 3, seed + 1);
        float wv = v + 0.012f * fbm(u, v, 8, 8, 3, seed + 2);
        Cell c = worley(wu - std::floor(wu), wv - std::floor(wv), cells, cells, seed, 0.85f);
        float edge = (c.f2 - c.f1) * cellPx;  // pixels to the joint
        float tone = static_cast<float>(c.id & 0xff) / 255.0f;
        glm::vec3 stone = glm::mix(dark, light, 0.3f + 0.6f * tone);
        stone *= 0.8f + 0.25f * fbm(u, v, 16, 16, 4, seed + 3);
        // Bevel: edges facing the light are brighter, the others in shadow.
        glm::vec2 out = glm::length(glm::vec2(c.du, c.dv)) > 0 ? glm::normalize(glm::vec2(c.du, c.dv)) : glm::vec2(0);
        float rim = 1.0f - std::clamp(edge / (gap * 4.0f), 0.0f, 1.0f);
        stone *= 1.0f - 0.35f * rim * glm::dot(out, kLight);
        float inStone = std::clamp((edge - gap) / 2.0f, 0.0f, 1.0f);
        glm::vec3 m = mortar * (0.75f + 0.25f * (0.5f + 0.5f * fbm(u, v, 32, 32, 2, seed + 4)));
        glm::vec3 col = glm::mix(m, stone, inStone);
        // Damp patches and pale salt bloom.
        float wet = std::clamp(fbm(u, v, 2, 2, 4, seed + 5) * 2.0f + 0.2f, 0.0f, 1.0f);
        col *= 1.0f - damp * wet * 0.45f;
        float salt = std::clamp((fbm(u, v, 4, 4, 4, seed + 6) - 0.35f) * 5.0f, 0.0f, 1.0f);
        col = glm::mix(col, glm::vec3(0.75f, 0.74f, 0.68f), salt * 0.25f * damp);
        return opaque(col);
    });
    return img;
}

Image brick() {
    const int rows = 16, perRow = 4;
    Image img(kSize, kSize);
    img.shade([&](float u, float v) {
        int row = static_cast<int>(v * rows);
        float bx = u * perRow + (row % 2 ? 0.5f : 0.0f);
        int col = static_cast<int>(std::floor(bx));
        float fx = bx - col, fy = v * rows - row;
        uint32_t id = hash3(col % perRow, row, 701);
        float ex = std::min(fx, 1 - fx) * (static_cast<float>(kSize) / perRow);
        float ey = std::min(fy, 1 - fy) * (static_cast<float>(kSize) / rows);
        // Chipped arrises: the mortar line wanders into the brick.
        float chip = 1.5f * (0.5f + 0.5f * fbm(u, v, 32, 32, 3, 702));
        float edge = std::min(ex, ey) - chip;
        float tone = static_cast<float>(id & 0xff) / 255.0f;
        glm::vec3 b = glm::mix(rgb(0x6e2a1c), rgb(0xa4543a), tone);
        if ((id >> 8) % 9 == 0) b = rgb(0x4a2a22);  // an overburnt brick
        b *= 0.85f + 0.2f * fbm(u, v, 24, 24, 3, 703);
        float speck = hashUnit(static_cast<int>(u * kSize), static_cast<int>(v * kSize), 704);
        b *= speck > 0.97f ? 0.7f : 1.0f;
        glm::vec3 mortar = rgb(0x8a8478) * (0.8f + 0.2f * fbm(u, v, 48, 48, 2, 705));
        float inBrick = std::clamp((edge - 2.5f) / 1.5f, 0.0f, 1.0f);
        glm::vec3 c = glm::mix(mortar, b * (0.85f + 0.15f * std::clamp(edge / 5.0f, 0.0f, 1.0f)), inBrick);
        float soot = 0.5f + 0.5f * fbm(u, v, 2, 2, 5, 706);
        c *= 1.0f - 0.35f * soot;
        return opaque(c);
    });
    return img;
}

Image concrete() {
    Image img(kSize, kSize);
    img.shade([&](float u, float v) {
        float base = 0.5f + 0.5f * fbm(u, v, 4, 4, 6, 801);
        glm::vec3 c = glm::mix(rgb(0x5a5a56), rgb(0x8a8982), base);
        c *= 0.93f + 0.07f * fbm(u, v, 96, 96, 2, 802);
        Cell pore = worley(u, v, 48, 48, 803);
        if ((pore.id & 3) == 0) c *= 1.0f - 0.4f * coverage((pore.f1 - 0.1f) * 20.0f);
        float crack = ridged(u, v, 3, 3, 4, 804);
        c *= 1.0f - 0.5f * std::clamp((crack - 0.93f) * 25.0f, 0.0f, 1.0f);
        float stain = std::clamp((fbm(u, v, 2, 2, 4, 805) - 0.1f) * 3.0f, 0.0f, 1.0f);
        c = glm::mix(c, c * glm::vec3(0.75f, 0.72f, 0.66f), stain);
        return opaque(c);
    });
    return img;
}

Image roofTiles() {
    const int rows = 8, perRow = 8;
    Image img(kSize, kSize);
    img.shade([&](float u, float v) {
        // Each course's rounded lower edge lies over the top of the course below.
        auto tileAt = [&](int row, float uu, float& fx, int& col) {
            float bx = uu * perRow + (row % 2 ? 0.5f : 0.0f);
            col = static_cast<int>(std::floor(bx));
            fx = bx - col;
        };
        float rowF = v * rows;
        int row = static_cast<int>(rowF);
        float fy = rowF - row;
        float fx;
        int col;
        tileAt(row, u, fx, col);
        float lip = 0.82f + 0.18f * std::sqrt(std::max(0.0f, 1.0f - std::pow(2.0f * fx - 1.0f, 2.0f)));
        float shadow = 0.0f;
        if (fy > lip) {  // past this tile's edge: the next course shows, shaded by this one
            shadow = std::exp(-(fy - lip) * 25.0f);
            row = (row + 1) % rows;
            fy = fy - 1.0f;  // near the top of the lower course, under the lip
            tileAt(row, u, fx, col);
        }
        uint32_t id = hash3(col % perRow, row, 901);
        float tone = static_cast<float>(id & 0xff) / 255.0f;
        glm::vec3 c = glm::mix(rgb(0x4a2218), rgb(0x7e3a26), tone);
        // Brighter towards the rounded edge, dark along the side joints.
        c *= 0.7f + 0.35f * std::clamp(fy + 0.2f, 0.0f, 1.0f);
        float side = std::min(fx, 1 - fx) * (static_cast<float>(kSize) / perRow);
        c *= 0.5f + 0.5f * std::clamp(side / 3.0f, 0.0f, 1.0f);
        c *= 1.0f - 0.6f * shadow;
        c *= 0.9f + 0.15f * fbm(u, v, 32, 32, 3, 902);
        float moss = std::clamp((fbm(u, v, 4, 4, 5, 903) - 0.15f) * 4.0f, 0.0f, 1.0f);
        c = glm::mix(c, rgb(0x3c4a22) * (0.7f + 0.3f * fbm(u, v, 64, 64, 2, 904)), moss * 0.7f);
        return opaque(c);
    });
    return img;
}

Image rustyMetal() {
    Image img(kSize, kSize);
    img.shade([&](float u, float v) {
        // Brushed steel under blotches of rust that run downwards in streaks.
        glm::vec3 steel = rgb(0x6a6e72) * (0.85f + 0.15f * fbm(u, v, 2, 64, 3, 1001));
        float streak = 0.5f + 0.5f * fbm(u, v, 24, 2, 3, 1002);
        float blot = 0.5f + 0.5f * fbm(u, v, 4, 4, 6, 1003);
        float rust = std::clamp((blot * 0.8f + streak * 0.4f - 0.55f) * 4.0f, 0.0f, 1.0f);
        float grain = 0.5f + 0.5f * fbm(u, v, 64, 64, 2, 1004);
        glm::vec3 r = glm::mix(rgb(0x4a2410), rgb(0x9a4a1c), grain);
        glm::vec3 c = glm::mix(steel, r, rust);
        Cell pit = worley(u, v, 64, 64, 1005);
        c *= 1.0f - 0.4f * rust * coverage((pit.f1 - 0.15f) * 15.0f);
        return opaque(c);
    });
    return img;
}

// The garage's south wall after the car has rammed it: cracks run out from
// where the bonnet struck, more of them, wider, after the second hit.
Image crackedBrick(int hits) {
    Image img = brick();
    const glm::vec4 crack(0.05f, 0.04f, 0.035f, 1);
    const glm::vec2 struck(0.5f * kSize, 0.72f * kSize);
    const int cracks = 5 + 4 * hits;
    for (int i = 0; i < cracks; ++i) {
        glm::vec2 at = struck;
        float heading = 6.2832f * hashUnit(i, hits, 1201);
        float width = 1.5f + 1.5f * hits;
        for (int step = 0; step < 14 + 6 * hits; ++step) {
            heading += 0.9f * (hashUnit(i, step, 1202 + hits) - 0.5f);
            glm::vec2 next = at + glm::vec2(std::cos(heading), std::sin(heading)) * (0.02f * kSize);
            img.line(at, next, width, crack);
            at = next;
            width = std::max(0.8f, width * 0.93f);
        }
    }
    img.disc(struck, 0.03f * kSize * hits, crack);
    return img;
}

}  // namespace

TextureRecipes stoneTextures() {
    return {
        {"stone_wall", [] { return stones(7, rgb(0x7a746a), rgb(0x3e3a34), rgb(0x4a463e), 2.5f, 0.8f, 1101); }},
        {"cellar_floor", [] { return stones(4, rgb(0x5c5a54), rgb(0x2e2c28), rgb(0x24221e), 3.5f, 1.0f, 1102); }},
        {"brick", brick},
        {"brick_cracked1", [] { return crackedBrick(1); }},
        {"brick_cracked2", [] { return crackedBrick(2); }},
        {"concrete", concrete},
        {"roof_tiles", roofTiles},
        {"metal_rust", rustyMetal},
    };
}

}  // namespace ag
