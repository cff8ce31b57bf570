// Wooden surfaces: floor planks, dark furniture wood, pale sauna boards.
#include <algorithm>
#include <cmath>

#include "Nightmare.h"
#include "Noise.h"
#include "Recipes.h"

namespace ag {

namespace {

struct PlankStyle {
    int rows;         // boards across the tile (they run along u)
    int seamsPerRow;  // butt joints per board across the tile
    glm::vec3 light, dark;
    float gap;  // dark line between boards, in pixels
    float knotChance;
    float wear;  // grime and scuffs
    uint32_t seed;
};

float fract(float x) { return x - std::floor(x); }

Image planks(const PlankStyle& s) {
    const int size = 512;
    Image img(size, size);
    img.shade([&](float u, float v) {
        float rowF = v * s.rows;
        int row = static_cast<int>(rowF);
        float fy = rowF - row;
        // Where this board's butt joints fall, and which piece of board we are on.
        float rowShift = hashUnit(row, 7, s.seed);
        float local = fract(u + rowShift);
        int piece = static_cast<int>(local * s.seamsPerRow);
        float fx = local * s.seamsPerRow - piece;
        uint32_t id = hash3(row, piece, s.seed);
        float pieceTone = static_cast<float>(id & 0xff) / 255.0f;

        // Growth rings seen from the side: stretched, wavy bands.
        float warp = fbm(u, v, 2, s.rows, 4, s.seed + 11) * 1.6f;
        float g = (fy + static_cast<float>((id >> 8) & 0xff) / 64.0f) * 5.0f + warp;
        // A knot bends the rings round itself.
        float knot = 0.0f;
        if (static_cast<float>((id >> 16) & 0xff) / 255.0f < s.knotChance) {
            float kx = 0.2f + 0.6f * static_cast<float>((id >> 24) & 0x3f) / 63.0f;
            float ky = 0.3f + 0.4f * pieceTone;
            float dx = (fx - kx) * (static_cast<float>(size) / s.seamsPerRow);
            float dy = (fy - ky) * (static_cast<float>(size) / s.rows);
            float d = std::sqrt(dx * dx * 0.35f + dy * dy);
            knot = std::exp(-d * d / 60.0f);
            g += 3.0f * std::exp(-d / 14.0f) + d * 0.05f * knot;
        }
        // Thin dark latewood lines on paler wood, their sharpness varying.
        float ring = fract(g);
        float sharp = 4.0f + 10.0f * (0.5f + 0.5f * fbm(u, v, 3, s.rows, 2, s.seed + 41));
        float line = std::pow(std::fabs(std::sin(ring * 3.14159f)), sharp);
        float fibre = fbm(u, v, 6, s.rows * 40, 3, s.seed + 5);
        float t = std::clamp(0.62f - 0.45f * line + 0.3f * fibre + 0.35f * (pieceTone - 0.5f), 0.0f, 1.0f);
        glm::vec3 c = glm::mix(s.dark, s.light, t);
        c *= 1.0f - 0.55f * knot;

        // Gaps and softened edges between boards.
        float edgeY = std::min(fy, 1.0f - fy) * (static_cast<float>(size) / s.rows);
        float edgeX = std::min(fx, 1.0f - fx) * (static_cast<float>(size) / s.seamsPerRow);
        float edge = std::min(edgeY, edgeX);
        c *= 0.55f + 0.45f * std::clamp((edge - s.gap * 0.5f) / 2.5f, 0.0f, 1.0f);
        c *= 0.85f + 0.15f * std::clamp(edge / 6.0f, 0.0f, 1.0f);

        // Years of grime, lighter scuffs where feet went.
        float grime = fbm(u, v, 3, 3, 5, s.seed + 23);
        c *= 1.0f - s.wear * std::clamp(grime * 0.8f + 0.2f, 0.0f, 1.0f);
        float scuff = ridged(u, v, 6, 2, 3, s.seed + 31);
        c += glm::vec3(0.05f, 0.04f, 0.03f) * s.wear * std::clamp((scuff - 0.85f) * 8.0f, 0.0f, 1.0f);
        return opaque(c);
    });
    return img;
}

}  // namespace

TextureRecipes woodTextures() {
    static const PlankStyle floorPlanks{6, 2, rgb(0x8a6240), rgb(0x4a2e1a), 2.0f, 0.35f, 0.35f, 101};
    static const PlankStyle darkWood{4, 1, rgb(0x5a3a24), rgb(0x24140b), 1.0f, 0.2f, 0.25f, 202};
    return {
        {"wood_planks", [] { return planks(floorPlanks); }},
        {"wood_dark", [] { return planks(darkWood); }},
        {"sauna_wood",
         [] {
             return planks({8, 1, rgb(0xd6b07a), rgb(0xa07844), 1.5f, 0.45f, 0.15f, 303});
         }},
        // Nightmare mode's floors (Texture_Changing swaps them in).
        {"wood_planks_nm", [] { return nightmare(planks(floorPlanks), {0.5f, 0.0f, 0.6f, 111}); }},
        {"wood_dark_nm", [] { return nightmare(planks(darkWood), {0.45f, 0.0f, 0.5f, 212}); }},
    };
}

}  // namespace ag
