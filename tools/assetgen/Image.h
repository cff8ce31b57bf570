#pragma once
// An RGBA picture in floats (0..1, colours as stored in the PNG) with the few
// drawing operations the textures need. Coordinates wrap, so anything drawn
// across an edge reappears on the other side and surfaces stay tileable.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace ag {

struct Image {
    int width;
    int height;
    std::vector<glm::vec4> pixels;
    // Surfaces wrap drawing round the edges; overlays and sprites clip it.
    bool wraps = true;

    Image(int w, int h, glm::vec4 fill = glm::vec4(0.0f));

    glm::vec4& at(int x, int y);
    // Calls f(u, v) at every pixel centre (u, v in [0, 1)) and stores its colour.
    template <class F>
    void shade(F f) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[static_cast<size_t>(y) * width + x] =
                    f((static_cast<float>(x) + 0.5f) / width, (static_cast<float>(y) + 0.5f) / height);
    }
    // Paints `color` over a pixel with the given coverage (0..1).
    void blend(int x, int y, glm::vec4 color, float coverage);
    // An antialiased line of the given width between two points in pixels.
    void line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 color);
    // An antialiased disc; `soft` widens the edge (pixels).
    void disc(glm::vec2 centre, float radius, glm::vec4 color, float soft = 1.0f);
};

glm::vec3 rgb(uint32_t hex);
// Relative luminance of an sRGB-ish colour, for desaturating.
float luma(glm::vec3 c);
// Antialiased coverage of a shape from its signed distance in pixels.
float coverage(float signedDistance);
inline glm::vec4 opaque(glm::vec3 c) { return glm::vec4(glm::clamp(c, 0.0f, 1.0f), 1.0f); }

}  // namespace ag
