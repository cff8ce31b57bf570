// The holiday decorations' textures: the four colours of the baubles and
// bulbs, and a wrapping paper that the presents' materials tint.
#include <cmath>

#include "Noise.h"
#include "Recipes.h"

namespace ag {

namespace {

// Four bands across: red, green, blue, gold (see MeshesLooks.cpp).
Image holidayBulbs() {
    const glm::vec3 colours[4] = {rgb(0xe0201a), rgb(0x22c04a), rgb(0x2a5cf0), rgb(0xf2c230)};
    Image img(64, 16);
    img.shade([&](float u, float) { return opaque(colours[static_cast<int>(u * 4) % 4]); });
    return img;
}

// Pale stars and dots on white, in rows; the material's colour makes the paper.
Image wrappingPaper() {
    const int size = 256, cells = 8;
    Image img(size, size);
    img.shade([&](float u, float v) {
        const float cx = u * cells, cy = v * cells;
        const int ix = static_cast<int>(cx), iy = static_cast<int>(cy);
        const glm::vec2 p(cx - static_cast<float>(ix) - 0.5f, cy - static_cast<float>(iy) - 0.5f);
        float ink;
        if ((ix + iy) % 2 == 0) {
            // A five-pointed star: the angle folded into one point's wedge.
            const float a = std::atan2(p.y, p.x), r = glm::length(p);
            const float wedge = std::fabs(std::fmod(a + 10 * 3.14159265f, 2 * 3.14159265f / 5) - 3.14159265f / 5);
            ink = coverage((r - (0.18f + 0.2f * wedge)) * size / cells);
        } else {
            ink = coverage((glm::length(p) - 0.08f) * size / cells);
        }
        const float crease = 0.96f + 0.04f * fbm(u, v, 8, 8, 3, 1701);
        return opaque(glm::mix(glm::vec3(0.78f), glm::vec3(1.0f), ink) * crease);
    });
    return img;
}

}  // namespace

TextureRecipes holidayTextures() {
    return {
        {"holiday_bulbs", holidayBulbs},
        {"wrapping_paper", wrappingPaper},
    };
}

}  // namespace ag
