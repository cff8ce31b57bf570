// The workshop's scale, the halved watermelon, the air vent's frame and the
// steel door's target plate.
#include <cmath>

#include "Recipes.h"

namespace ag {

namespace {

// A floor scale: the plate with a low rim on a base at the front, a column at
// the back and the display's head on it, facing +z. The plate's top is 0.12 up.
Mesh floorScale() {
    Mesh m = block(0, 0, 0, 0.62f, 0.1f, 0.62f);
    m.add(block(0, 0.1f, 0, 0.56f, 0.02f, 0.56f));  // the plate
    for (float side : {-0.29f, 0.29f}) {  // its rim, which keeps round things on it
        m.add(block(side, 0.1f, 0, 0.02f, 0.05f, 0.6f));
        m.add(block(0, 0.1f, side, 0.56f, 0.05f, 0.02f));
    }
    m.add(block(0, 0, -0.36f, 0.12f, 1.0f, 0.1f));  // the column
    m.add(block(0, 1.0f, -0.36f, 0.4f, 0.22f, 0.12f));  // the display's head
    return m;
}

// Half a watermelon lying on its cut face.
Mesh melonHalf() {
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= 8; ++i) {
        const float a = 3.14159f * 0.5f * static_cast<float>(i) / 8.0f;
        profile.push_back({0.13f * std::cos(a), 0.12f * std::sin(a)});
    }
    profile.back().x = 0;
    Mesh m = lathe(profile, 20);
    return m.add(cylinder(0.125f, 0.005f, 20));  // the red flesh showing at the cut
}

// A square vent frame with bars, on a wall, facing +z.
Mesh ventFrame() {
    const float s = 0.5f, t = 0.04f;
    Mesh m;
    m.add(block(0, 0, 0, s, t, 0.06f));
    m.add(block(0, s - t, 0, s, t, 0.06f));
    m.add(block(-s / 2 + t / 2, t, 0, t, s - 2 * t, 0.06f));
    m.add(block(s / 2 - t / 2, t, 0, t, s - 2 * t, 0.06f));
    for (int i = 1; i < 4; ++i) m.add(block(0, s * static_cast<float>(i) / 4.0f, 0.03f, s - 2 * t, 0.01f, 0.01f));
    return m;
}

// A round target on a square backing plate, facing +z, centred on its middle.
Mesh targetPlate() {
    Mesh m = box({-0.15f, -0.15f, -0.01f}, {0.15f, 0.15f, 0.0f});
    m.add(cylinder(0.12f, 0.012f, 24), place({0, 0, 0}, 0, 90));
    m.add(cylinder(0.05f, 0.016f, 16), place({0, 0, 0}, 0, 90));
    return m;
}

}  // namespace

MeshRecipes propMeshes() {
    return {
        {"scale", floorScale},
        {"melon_half", melonHalf},
        {"vent_frame", ventFrame},
        {"target_plate", targetPlate},
    };
}

}  // namespace ag
