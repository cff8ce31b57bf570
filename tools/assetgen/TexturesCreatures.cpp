// The mom spider's skin: dark bristly hair with pale bands, and the same
// skin flushed red for the teddy hunt; each with its nightmare version.
#include <algorithm>
#include <cmath>

#include "Nightmare.h"
#include "Noise.h"
#include "Recipes.h"

namespace ag {

namespace {

constexpr int kSize = 256;

Image spiderSkin(glm::vec3 hair, glm::vec3 band, uint32_t seed) {
    Image img(kSize, kSize);
    img.shade([&](float u, float v) {
        // Bristles: fine streaks along v, broken by coarse noise.
        float streak = 0.5f + 0.5f * std::sin(u * 6.2831853f * 64.0f + 3.0f * fbm(u, v, 8, 8, 3, seed));
        float clump = fbm(u, v, 16, 16, 4, seed + 1);
        glm::vec3 c = hair * (0.55f + 0.35f * streak + 0.3f * clump);
        // Pale chevron bands, as on a wolf spider's back.
        float chevron = std::fabs(std::fmod(v * 6.0f + std::fabs(u - 0.5f) * 2.0f, 1.0f) - 0.5f);
        float inBand = std::clamp((0.08f - chevron) * 20.0f, 0.0f, 1.0f);
        c = glm::mix(c, band * (0.8f + 0.3f * clump), inBand * 0.7f);
        return opaque(c);
    });
    return img;
}

Image momNormal() { return spiderSkin(rgb(0x3a2e22), rgb(0x9c8a6a), 1501); }
Image momAngry() { return spiderSkin(rgb(0x4a1410), rgb(0xd04a2a), 1502); }

}  // namespace

TextureRecipes creatureTextures() {
    return {
        {"spider_skin", momNormal},
        {"spider_skin_angry", momAngry},
        {"spider_skin_nm", [] { return nightmare(momNormal(), {0.45f, 0.2f, 0.5f, 1503}); }},
        {"spider_skin_angry_nm", [] { return nightmare(momAngry(), {0.6f, 0.3f, 0.5f, 1504}); }},
    };
}

}  // namespace ag
