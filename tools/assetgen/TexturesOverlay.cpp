// Full-screen overlays (blood, frost, bite, vignette) and the night sky.
// Overlays keep their centre clear and put everything in the alpha channel.
#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "Recipes.h"

namespace ag {

namespace {

constexpr int kOverlay = 512;

// 0 in the middle of the screen, 1 at the corners.
float radial(float u, float v) { return std::min(1.0f, glm::length(glm::vec2(u - 0.5f, v - 0.5f)) / 0.7071f); }

Image vignette() {
    Image img(256, 256);
    img.shade([](float u, float v) {
        float r = radial(u, v);
        float a = glm::smoothstep(0.35f, 1.0f, r);
        return glm::vec4(0.0f, 0.0f, 0.0f, a * a * 0.95f);
    });
    return img;
}

// A splat of blood: a blob with a ragged edge, droplets round it, runs below.
void splat(Image& img, Rng& rng, glm::vec2 at, float size) {
    glm::vec4 blood{rng.range(0.32f, 0.5f), 0.01f, 0.015f, rng.range(0.75f, 0.95f)};
    for (int k = 0; k < 6; ++k) {
        glm::vec2 off{rng.gauss() * size * 0.35f, rng.gauss() * size * 0.35f};
        img.disc(at + off, size * rng.range(0.35f, 0.7f), blood, 2.0f);
    }
    int drops = 6 + rng.below(10);
    for (int k = 0; k < drops; ++k) {
        float a = rng.range(0.0f, 6.2831f), dist = size * rng.range(1.0f, 2.6f);
        img.disc(at + dist * glm::vec2(std::cos(a), std::sin(a)), rng.range(1.0f, size * 0.14f + 1.0f), blood, 1.0f);
    }
    int runs = rng.below(3);
    for (int k = 0; k < runs; ++k) {
        glm::vec2 top = at + glm::vec2(rng.range(-0.5f, 0.5f) * size, size * 0.3f);
        float len = rng.range(size * 0.8f, size * 3.0f), w = rng.range(2.5f, size * 0.22f + 3.0f);
        glm::vec2 end = top + glm::vec2(rng.range(-3.0f, 3.0f), len);
        img.line(top, end, w, blood);
        img.disc(end, w * 0.75f, blood, 1.0f);
    }
}

Image bloodOverlay() {
    Image img(kOverlay, kOverlay);
    img.wraps = false;
    img.shade([](float u, float v) {
        float r = glm::smoothstep(0.55f, 1.0f, radial(u, v));
        return glm::vec4(0.35f, 0.0f, 0.01f, r * 0.7f);
    });
    Rng rng(1501);
    for (int placed = 0; placed < 34;) {
        glm::vec2 p{rng.unit(), rng.unit()};
        // Mostly along the edges; the middle stays readable.
        if (rng.unit() > std::pow(radial(p.x, p.y), 2.5f)) continue;
        splat(img, rng, p * static_cast<float>(kOverlay), rng.range(10.0f, 34.0f));
        ++placed;
    }
    return img;
}

Image frostOverlay() {
    Image img(kOverlay, kOverlay);
    img.shade([](float u, float v) {
        float r = radial(u, v);
        // A ragged frost line creeping in from the edges, feathered by veins.
        float edge = r + 0.25f * fbm(u, v, 4, 4, 5, 1601);
        float veins = ridged(u, v, 6, 6, 5, 1602);
        float crystals = 0.5f + 0.5f * fbm(u, v, 48, 48, 2, 1603);
        float body = glm::smoothstep(0.55f, 0.95f, edge);
        float a = std::clamp(
            body * (0.45f + 0.35f * crystals) + std::pow(veins, 6.0f) * glm::smoothstep(0.4f, 0.8f, edge), 0.0f, 0.95f);
        glm::vec3 c = glm::mix(glm::vec3(0.62f, 0.78f, 0.9f), glm::vec3(0.95f, 0.98f, 1.0f), veins);
        return glm::vec4(c, a);
    });
    return img;
}

Image biteOverlay() {
    Image img(kOverlay, kOverlay);
    img.wraps = false;
    img.shade([](float u, float v) {
        float r = glm::smoothstep(0.4f, 1.0f, radial(u, v));
        return glm::vec4(0.4f, 0.0f, 0.0f, r * 0.6f);
    });
    // Two rows of punctures, as if jaws had closed at the top and bottom.
    Rng rng(1701);
    for (int jaw = 0; jaw < 2; ++jaw) {
        for (int i = 0; i < 9; ++i) {
            float x = 40.0f + static_cast<float>(i) * 54.0f + rng.range(-8.0f, 8.0f);
            float bow = 60.0f * std::pow((x - 256.0f) / 256.0f, 2.0f);
            float y = jaw == 0 ? 20.0f + bow : 492.0f - bow;
            float len = rng.range(26.0f, 44.0f) * (1.0f - 0.4f * std::fabs(x - 256.0f) / 256.0f);
            glm::vec2 tip(x, jaw == 0 ? y + len : y - len);
            glm::vec4 wound(0.3f, 0.0f, 0.01f, 0.95f);
            // A tapering gash from the gum line to the point of the tooth.
            float width = rng.range(7.0f, 11.0f);
            for (int k = 0; k <= 16; ++k) {
                float t = static_cast<float>(k) / 16.0f;
                img.disc(glm::mix(glm::vec2(x, y), tip, t), glm::mix(width, 2.0f, t), wound, 2.5f);
            }
            img.disc(tip, 3.5f, glm::vec4(0.15f, 0.0f, 0.0f, 0.95f), 2.0f);
            for (int k = 0; k < 3; ++k) {
                glm::vec2 d =
                    tip + glm::vec2{rng.range(-6.0f, 6.0f), (jaw == 0 ? 1.0f : -1.0f) * rng.range(4.0f, 30.0f)};
                img.line(tip, d, rng.range(2.0f, 4.0f), wound);
            }
        }
    }
    return img;
}

Image nightSky() {
    const int w = 512, h = 256;
    Image img(w, h);
    img.shade([&](float u, float v) {
        // v = 0 at the zenith, 1 below the horizon; it wraps round in u.
        glm::vec3 zenith = rgb(0x03050a), horizon = rgb(0x1c2228);
        glm::vec3 c = glm::mix(zenith, horizon, std::pow(v, 1.6f));
        float clouds = std::clamp(fbm(u, v, 6, 3, 5, 1801) + 0.1f, 0.0f, 1.0f);
        c = glm::mix(c, rgb(0x2a2e34), clouds * 0.5f * v);
        // The moon behind the clouds, and its glow.
        float dm = glm::length(glm::vec2((u - 0.3f) * 2.0f, v - 0.25f));
        c += rgb(0x6a7078) * std::exp(-dm * dm * 60.0f) * (1.0f - clouds * 0.6f);
        c += rgb(0xb8bcc0) * coverage((dm - 0.03f) * 400.0f) * (1.0f - clouds * 0.8f);
        // Stars where the sky is clear.
        int sx = static_cast<int>(u * w), sy = static_cast<int>(v * h);
        float star = hashUnit(sx, sy, 1802);
        if (star > 0.996f && v < 0.6f)
            c += glm::vec3(0.5f + 0.5f * (star - 0.996f) / 0.004f) * (1.0f - clouds) * (1.0f - v);
        // A black line of trees along the horizon, tiling round the view.
        float crowns = 0.7f + 0.05f * fbm(u, 0.0f, 8, 1, 3, 1803) + 0.04f * ridged(u, 0.5f, 64, 1, 2, 1804);
        if (v > crowns) c = rgb(0x020304);
        return opaque(c);
    });
    return img;
}

}  // namespace

TextureRecipes overlayTextures() {
    return {
        {"vignette", vignette},        {"blood_overlay", bloodOverlay}, {"frost_overlay", frostOverlay},
        {"bite_overlay", biteOverlay}, {"sky_night", nightSky},
    };
}

}  // namespace ag
