// The weapons' interface icons: a shotgun shell (the double barrel's shells
// left), the crossbow's dart and the pepper spray can. White where opaque,
// so the buttons tint them.
#include <algorithm>
#include <functional>

#include "Recipes.h"
#include "Shapes.h"

namespace ag {

namespace {

constexpr int kIcon = 128;

Image icon(const std::function<float(glm::vec2)>& sd) {
    Image img(kIcon, kIcon);
    img.wraps = false;
    for (int y = 0; y < kIcon; ++y)
        for (int x = 0; x < kIcon; ++x)
            img.at(x, y) = glm::vec4(1.0f, 1.0f, 1.0f, coverage(sd(glm::vec2(x + 0.5f, y + 0.5f))));
    return img;
}

// Standing upright: the brass head at the bottom, the paper hull above it.
float shell(glm::vec2 p) {
    float hull = sdRoundBox(p, {64, 52}, {17, 38}, 6);
    float head = sdRoundBox(p, {64, 102}, {21, 10}, 3);
    float gap = sdRoundBox(p, {64, 89}, {22, 2.5f}, 0);
    return std::max(std::min(hull, head), -gap);
}

// Point up, the fletching below.
float dart(glm::vec2 p) {
    float shaft = sdCapsule(p, {64, 30}, {64, 104}, 5);
    float tip = sdCapsule(p, {64, 10}, {64, 30}, 2.5f);
    float vaneL = sdCapsule(p, {64, 96}, {46, 118}, 5);
    float vaneR = sdCapsule(p, {64, 96}, {82, 118}, 5);
    float barrel = sdRoundBox(p, {64, 58}, {10, 16}, 4);
    return std::min({shaft, tip, vaneL, vaneR, barrel});
}

// The can and its nozzle, with a puff leaving it.
float sprayCan(glm::vec2 p) {
    float can = sdRoundBox(p, {54, 80}, {20, 36}, 8);
    float cap = sdRoundBox(p, {54, 38}, {10, 7}, 2);
    float puff = std::min({sdCircle(p, {84, 34}, 7), sdCircle(p, {100, 26}, 9), sdCircle(p, {102, 46}, 6)});
    return std::min({can, cap, puff});
}

}  // namespace

TextureRecipes weaponTextures() {
    return {
        {"icon_shell", [] { return icon(shell); }},
        {"icon_dart", [] { return icon(dart); }},
        {"icon_spray", [] { return icon(sprayCan); }},
    };
}

}  // namespace ag
