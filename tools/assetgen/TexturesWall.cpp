// Indoor surfaces: damask wallpapers, kitchen tiles, bed fabric.
#include <algorithm>
#include <cmath>

#include "Nightmare.h"
#include "Noise.h"
#include "Recipes.h"

namespace ag {

namespace {

constexpr int kSize = 512;

float ellipse(glm::vec2 p, glm::vec2 c, glm::vec2 r, float degrees) {
    float a = glm::radians(degrees);
    glm::vec2 d = p - c;
    glm::vec2 q(d.x * std::cos(a) + d.y * std::sin(a), -d.x * std::sin(a) + d.y * std::cos(a));
    return (glm::length(q / r) - 1.0f) * std::min(r.x, r.y);
}

float ring(glm::vec2 p, glm::vec2 c, float r, float w) { return std::fabs(glm::length(p - c) - r) - w; }

// A mirrored ornament in a cell (x, y in [-1, 1], y up); a distance in cell units.
float damask(glm::vec2 p, int variant) {
    p.x = std::fabs(p.x);
    float d = 1e9f;
    d = std::min(d, ellipse(p, {0.0f, 0.0f}, {0.05f, 0.5f}, 0));       // stem
    d = std::min(d, glm::length(p - glm::vec2(0.0f, 0.05f)) - 0.11f);  // rosette
    d = std::min(d, ring(p, {0.0f, 0.05f}, 0.19f, 0.022f));
    d = std::min(d, std::fabs(p.x / 0.58f + std::fabs(p.y) / 0.88f - 1.0f) * 0.4f - 0.02f);  // lozenge
    d = std::min(d, ellipse(p, {0.3f, 0.3f}, {0.24f, 0.085f}, 30));                          // upper leaves
    d = std::min(d, ellipse(p, {0.26f, -0.32f}, {0.2f, 0.075f}, -40));                       // lower leaves
    d = std::min(d, ellipse(p, {0.0f, 0.66f}, {0.1f, 0.18f}, 0));                            // bud
    d = std::min(d, ellipse(p, {0.0f, -0.64f}, {0.09f, 0.09f}, 0));                          // drop
    float curl = ring(p, {0.3f, 0.66f}, 0.13f, 0.022f);
    if (p.y > 0.66f || p.x > 0.3f) d = std::min(d, curl);
    if (variant == 1) {
        d = std::min(d, ring(p, {0.0f, 0.0f}, 0.3f, 0.02f));
        d = std::min(d, ellipse(p, {0.6f, 0.0f}, {0.05f, 0.2f}, 0));
    }
    // Dots along the column edges, at the corners and the middle of each side;
    // with the half-drop the neighbouring column draws the other half of each.
    glm::vec2 q(p.x - 1.0f, std::min(std::fabs(p.y), 1.0f - std::fabs(p.y)));
    d = std::min(d, glm::length(q) - 0.07f);
    return d;
}

struct PaperStyle {
    glm::vec3 base, motif, stripe;
    int cells;      // ornaments across the tile
    int variant;    // ornament shape
    float stripes;  // strength of the pinstripes
    float stains;   // damp stains and tide marks
    float fade;     // yellowing and dirt
    uint32_t seed;
};

Image wallpaper(const PaperStyle& s) {
    Image img(kSize, kSize);
    const float cellPx = static_cast<float>(kSize) / s.cells;
    img.shade([&](float u, float v) {
        // Half-drop repeat: every other column of ornaments sits half a cell lower.
        float cx = u * s.cells;
        int col = static_cast<int>(cx);
        float cy = v * s.cells + (col % 2 ? 0.5f : 0.0f);
        glm::vec2 p((cx - col) * 2.0f - 1.0f, 1.0f - (cy - std::floor(cy)) * 2.0f);
        float d = damask(p, s.variant) * cellPx * 0.5f;
        float ink = coverage(d);
        glm::vec3 c = glm::mix(s.base, s.motif, ink * 0.85f);
        // Pinstripes between the ornament columns.
        float sx = std::fabs(cx - std::floor(cx) - 0.5f) * 2.0f;  // 1 at the column edge
        float stripe =
            coverage((1.0f - sx) * cellPx * 0.5f - 3.0f) - coverage((1.0f - sx) * cellPx * 0.5f - 1.0f) * 0.6f;
        c = glm::mix(c, s.stripe, std::clamp(stripe, 0.0f, 1.0f) * s.stripes);
        // Paper fibre and printing unevenness.
        c *= 0.94f + 0.06f * fbm(u, v, 64, 64, 2, s.seed + 3);
        c *= 1.0f - 0.08f * (0.5f + 0.5f * fbm(u, v, 4, 4, 3, s.seed + 9));
        // Yellowed, grimy patches.
        float dirt = 0.5f + 0.5f * fbm(u, v, 2, 2, 5, s.seed + 17);
        c = glm::mix(c, c * glm::vec3(0.8f, 0.7f, 0.5f), s.fade * dirt);
        // Water stains: a darker blot with a brown tide mark at its edge.
        float blot = fbm(u, v, 3, 2, 5, s.seed + 29);
        float inside = std::clamp((blot - 0.18f) * 12.0f, 0.0f, 1.0f);
        float rim = std::exp(-std::pow((blot - 0.18f) / 0.018f, 2.0f));
        c = glm::mix(c, c * glm::vec3(0.78f, 0.7f, 0.58f), inside * s.stains);
        c = glm::mix(c, glm::vec3(0.3f, 0.2f, 0.1f), rim * s.stains * 0.6f);
        // A few specks of mould.
        Cell m = worley(u, v, 40, 40, s.seed + 37);
        float speck = (m.id & 7) == 0 ? coverage((m.f1 - 0.12f) * 12.0f) : 0.0f;
        c = glm::mix(c, glm::vec3(0.12f, 0.13f, 0.08f), speck * s.stains * inside);
        return opaque(c);
    });
    return img;
}

Image kitchenTiles() {
    const int tiles = 8;
    const float tilePx = static_cast<float>(kSize) / tiles;
    Image img(kSize, kSize);
    img.shade([&](float u, float v) {
        int tx = static_cast<int>(u * tiles), ty = static_cast<int>(v * tiles);
        float fx = u * tiles - tx, fy = v * tiles - ty;
        float edge = std::min(std::min(fx, 1 - fx), std::min(fy, 1 - fy)) * tilePx;
        uint32_t id = hash3(tx, ty, 404);
        // Cream tiles with a dark green border row every fourth course.
        glm::vec3 tile = (ty % 4 == 3) ? rgb(0x2f4a3a) : rgb(0xd9d2bc);
        tile *= 0.92f + 0.08f * static_cast<float>(id & 0xff) / 255.0f;
        // The glaze catches light towards one corner.
        tile *= 0.94f + 0.1f * (1.0f - fy) * (1.0f - fx * 0.5f);
        tile *= 0.97f + 0.03f * fbm(u, v, 16, 16, 2, 405);
        // A cracked tile here and there.
        if ((id >> 8) % 7 == 0) {
            float crack = ridged(u, v, 6, 6, 3, 406 + (id & 15));
            tile *= 1.0f - 0.5f * std::clamp((crack - 0.9f) * 20.0f, 0.0f, 1.0f);
        }
        glm::vec3 grout = rgb(0x6d665a) * (0.7f + 0.3f * (0.5f + 0.5f * fbm(u, v, 32, 32, 2, 407)));
        float inTile = std::clamp((edge - 2.0f) / 1.5f, 0.0f, 1.0f);
        glm::vec3 c = glm::mix(grout, tile * (0.85f + 0.15f * std::clamp(edge / 5.0f, 0.0f, 1.0f)), inTile);
        // Grease and grime, worse in the grout.
        float grime = 0.5f + 0.5f * fbm(u, v, 3, 3, 5, 408);
        c *= 1.0f - grime * (0.25f + 0.25f * (1.0f - inTile));
        return opaque(c);
    });
    return img;
}

// Worn brown plush for the teddy: short tufts, and patches loved bald.
Image teddyFur() {
    Image img(kSize, kSize);
    img.shade([&](float u, float v) {
        float tufts = fbm(u, v, 64, 64, 3, 511);
        float bald = std::clamp((fbm(u, v, 4, 4, 3, 512) - 0.3f) * 4.0f, 0.0f, 1.0f);
        glm::vec3 c = glm::mix(rgb(0x7a4c2a), rgb(0xb07a48), tufts);
        c = glm::mix(c, rgb(0x9a7a5e), bald * 0.5f);
        return opaque(c);
    });
    return img;
}

Image bedFabric() {
    const int threads = 128;  // woven threads across the tile
    Image img(kSize, kSize);
    img.shade([&](float u, float v) {
        float wx = u * threads, wy = v * threads;
        int ix = static_cast<int>(wx), iy = static_cast<int>(wy);
        float fx = wx - ix, fy = wy - iy;
        bool warpOnTop = (ix + iy) % 2 == 0;
        // A faded check: coloured bands in both directions.
        auto band = [](int i) {
            int b = (i / 8) % 4;
            return b == 0 ? rgb(0x7a3b33) : b == 2 ? rgb(0x3b4a5e) : rgb(0xb8ad94);
        };
        glm::vec3 warp = band(ix), weft = band(iy);
        float across = warpOnTop ? fx : fy;
        float thread = std::sin(across * 3.14159f);
        glm::vec3 c = (warpOnTop ? warp : weft) * (0.6f + 0.4f * thread);
        c *= 0.9f + 0.1f * fbm(u, v, 32, 32, 2, 501);
        // Washed out, with an old stain.
        c = glm::mix(c, glm::vec3(luma(c)), 0.35f);
        float stain = std::clamp((fbm(u, v, 2, 2, 4, 502) - 0.25f) * 6.0f, 0.0f, 1.0f);
        c *= glm::mix(glm::vec3(1.0f), glm::vec3(0.85f, 0.78f, 0.6f), stain);
        return opaque(c);
    });
    return img;
}

}  // namespace

TextureRecipes wallTextures() {
    static const PaperStyle oldPaper{rgb(0x9c8a70), rgb(0x6e5642), rgb(0x5a4634), 4, 0, 0.6f, 0.7f, 0.45f, 601};
    static const PaperStyle greenPaper{rgb(0x4c5e48), rgb(0x2f3d2e), rgb(0x8a8a62), 4, 1, 0.8f, 0.5f, 0.35f, 602};
    static const PaperStyle atticPaper{rgb(0x8d7e74), rgb(0x6a5a58), rgb(0x5e4c48), 8, 1, 1.0f, 1.0f, 0.7f, 603};
    return {
        {"wallpaper_old", [] { return wallpaper(oldPaper); }},
        {"wallpaper_green", [] { return wallpaper(greenPaper); }},
        {"wallpaper_attic", [] { return wallpaper(atticPaper); }},
        {"tiles_kitchen", kitchenTiles},
        {"fabric_bed", bedFabric},
        {"teddy_fur", teddyFur},
        // Nightmare mode's versions (Texture_Changing swaps them in).
        {"wallpaper_old_nm", [] { return nightmare(wallpaper(oldPaper), {0.55f, 0.8f, 0.5f, 611}); }},
        {"wallpaper_green_nm", [] { return nightmare(wallpaper(greenPaper), {0.5f, 0.9f, 0.45f, 612}); }},
        {"wallpaper_attic_nm", [] { return nightmare(wallpaper(atticPaper), {0.65f, 0.7f, 0.55f, 613}); }},
        {"tiles_kitchen_nm", [] { return nightmare(kitchenTiles(), {0.6f, 0.0f, 0.45f, 614}); }},
        {"fabric_bed_nm", [] { return nightmare(bedFabric(), {0.9f, 0.0f, 0.35f, 615}); }},
    };
}

}  // namespace ag
