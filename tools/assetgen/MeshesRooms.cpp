// The contents of the odd rooms: the music room's piano and clock, the coffin,
// the sauna, the bathroom, the cellar's barrels and crates, and a painting.
// Each stands on its origin at floor level and faces +z, except the painting.
#include <cmath>

#include "Recipes.h"

namespace ag {

namespace {

Mesh piano() {
    const float w = 1.5f, d = 0.6f;
    Mesh m = block(0, 0, -0.1f, w, 1.25f, 0.4f);             // case
    m.add(block(0, 1.25f, -0.1f, w + 0.04f, 0.03f, 0.44f));  // lid
    for (float x : {-w / 2 + 0.04f, w / 2 - 0.04f}) {
        m.add(block(x, 0.6f, 0.15f, 0.06f, 0.25f, 0.3f));  // cheeks
        m.add(block(x, 0, 0.2f, 0.06f, 0.06f, 0.15f));     // toe blocks
        // The leg is 0.6 high, which is where the cheek above it begins.
        m.add(baluster(0.6f, 0.03f), translate({x, 0, 0.25f}));
    }
    m.add(block(0, 0.62f, 0.15f, w - 0.14f, 0.08f, 0.3f));  // key bed
    const int whites = 36;
    // The cheeks' inner sides are 0.07 in from the ends, and the keys start at 0.08, leaving 1 cm
    // on either side. The width left, 1.34, is shared by 36 keys at about 0.037 each.
    float keyW = (w - 0.16f) / whites;
    for (int i = 0; i < whites; ++i) {
        float x = -w / 2 + 0.08f + keyW * (static_cast<float>(i) + 0.5f);
        m.add(block(x, 0.7f, 0.2f, keyW - 0.003f, 0.02f, 0.14f));
        int n = i % 7;
        // White keys count from C, so 2 and 6 are E and B, which have no black key after them. The
        // last test stops the final C from getting one that would hang over the end. That leaves 5
        // black keys in each of 5 octaves, 25 in all.
        if (n != 2 && n != 6 && i + 1 < whites) m.add(block(x + keyW / 2, 0.72f, 0.17f, keyW * 0.55f, 0.015f, 0.08f));
    }
    m.add(block(0, 0, 0, 0.5f, 0.25f, 0.02f), place({0, 0.78f, 0.12f}, 0, -12));  // music desk
    m.add(block(0, 0.1f, d / 2 - 0.2f, 0.2f, 0.03f, 0.1f));                       // pedals' rail
    return m;
}

Mesh grandfatherClock() {
    // Each part starts where the one below ends: 0.4, 1.5, 1.95 and a top at 2.0. A change of
    // height must be carried up through the rest.
    Mesh m = block(0, 0, 0, 0.5f, 0.4f, 0.3f);                           // base
    m.add(block(0, 0.4f, 0, 0.4f, 1.1f, 0.24f));                         // trunk
    m.add(block(0, 1.5f, 0, 0.5f, 0.45f, 0.3f));                         // hood
    m.add(block(0, 1.95f, 0, 0.56f, 0.05f, 0.34f));                      // crown
    m.add(cylinder(0.17f, 0.02f, 24), place({0, 1.72f, 0.15f}, 0, 90));  // dial
    // The dial's face is at z = 0.15 + 0.02 = 0.17 and the hands start at 0.172, clear of it. One
    // points up and the other to +x, so the clock shows three.
    m.add(block(0, 1.72f, 0.175f, 0.01f, 0.13f, 0.006f));                // hands
    m.add(block(0.04f, 1.715f, 0.175f, 0.09f, 0.01f, 0.006f));
    m.add(block(0, 0.55f, 0.12f, 0.26f, 0.8f, 0.01f));                     // trunk door
    m.add(cylinder(0.05f, 0.012f, 16), place({0, 0.75f, 0.125f}, 0, 90));  // pendulum bob behind the glass
    for (float x : {-0.22f, 0.0f, 0.22f}) m.add(sphere(0.035f, 10, 6), translate({x, 2.03f, 0}));
    return m;
}

// The hexagonal outline of a coffin seen from above (x across, z along).
std::vector<glm::vec2> coffinOutline() {
    // Counter-clockwise in (x, z); coffin() relies on this order to find the inner side of each
    // edge.
    return {{-0.25f, -1.0f}, {0.25f, -1.0f}, {0.35f, 0.45f}, {0.25f, 1.0f}, {-0.25f, 1.0f}, {-0.35f, 0.45f}};
}

Mesh coffin() {
    // Open; the lid (coffin_lid) sits on it at y = 0.5.
    auto outline = coffinOutline();
    Mesh m;
    // The turn about x maps the outline's second coordinate to z. The extrusion is centred on its
    // thickness, so lifting it by half of 0.05 puts the floor's underside at y = 0.
    m.add(extrude(outline, 0.05f), translate({0, 0.025f, 0}) * rotateX(90.0f));
    for (size_t i = 0; i < outline.size(); ++i) {
        glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        glm::vec2 mid = (a + b) * 0.5f, e = b - a;
        // A wall is built along z, and swapping the usual atan2 arguments gives the yaw from z
        // towards x. The first edge, e = (0.5, 0), gives 90 degrees, so its wall lies along x.
        float len = glm::length(e), yaw = glm::degrees(std::atan2(e.x, e.y));
        // The left-hand normal of a counter-clockwise edge points inside. Moving by half the
        // wall's thickness keeps the outer face on the outline: the first wall is centred on z =
        // -0.98 and its face is at -1. Reversing the outline would push the walls out.
        glm::vec2 inward = glm::normalize(glm::vec2(-e.y, e.x)) * 0.02f;
        // The extra 0.03 of length closes the corners. The walls stand on the floor at 0.05 and
        // end at 0.5, the height where the lid rests.
        m.add(block(0, 0, 0, 0.04f, 0.45f, len + 0.03f), place({mid.x + inward.x, 0.05f, mid.y + inward.y}, yaw));
    }
    return m;
}

Mesh coffinLid() {
    Mesh m;
    m.add(extrude(coffinOutline(), 0.05f), translate({0, 0.025f, 0}) * rotateX(90.0f));
    m.add(block(0, 0.05f, -0.25f, 0.06f, 0.015f, 0.7f));  // a cross on the lid
    m.add(block(0, 0.05f, -0.4f, 0.3f, 0.015f, 0.06f));
    return m;
}

Mesh saunaBench() {
    const float w = 1.8f;
    Mesh m;
    auto slats = [&](float y, float z0, float z1) {
        // Slats 0.08 deep every 0.1 leave gaps of 0.02. The margin of 0.05 stops a slat from
        // starting right at the end: the upper bench gets five, the last from 0.05 to 0.13.
        for (float z = z0; z < z1 - 0.05f; z += 0.1f) m.add(block(0, y, z + 0.04f, w, 0.03f, 0.08f));
    };
    slats(0.42f, 0.15f, 0.6f);    // lower step, in front
    slats(0.87f, -0.35f, 0.15f);  // upper bench
    for (float x : {-w / 2 + 0.1f, 0.0f, w / 2 - 0.1f}) {
        m.add(block(x, 0, 0.35f, 0.05f, 0.42f, 0.05f));
        m.add(block(x, 0, -0.3f, 0.05f, 0.87f, 0.05f));
        m.add(block(x, 0, 0.1f, 0.05f, 0.87f, 0.05f));
        // Cross rails end at 0.37 + 0.05 = 0.42 and 0.82 + 0.05 = 0.87, the undersides of the
        // slats, level with the tops of the legs.
        m.add(block(x, 0.37f, 0.375f, 0.05f, 0.05f, 0.5f));
        m.add(block(x, 0.82f, -0.1f, 0.05f, 0.05f, 0.5f));
    }
    return m;
}

Mesh toilet() {
    // The profile climbs the outside to 0.4, crosses the rim and goes back down to 0.2 at the
    // axis, which leaves the bowl open.
    Mesh bowl = lathe(
        {{0, 0}, {0.12f, 0}, {0.13f, 0.2f}, {0.2f, 0.38f}, {0.2f, 0.4f}, {0.15f, 0.4f}, {0.08f, 0.2f}, {0, 0.2f}}, 20);
    Mesh m;
    m.add(bowl, translate({0, 0, 0.05f}) * scale({0.85f, 1, 1.15f}));
    std::vector<glm::vec3> rim;
    for (int i = 0; i < 24; ++i) {
        float a = glm::radians(15.0f * static_cast<float>(i));
        rim.push_back({0.15f * std::cos(a), 0.0f, 0.05f + 0.19f * std::sin(a)});
    }
    // The ring's points have y = 0, so halving y before the lift flattens the tube without moving
    // the ring. The path stops at 345 degrees and the closing flag joins it to the start.
    m.add(tube(rim, 0.025f, 8, true), translate({0, 0.42f, 0}) * scale({1, 0.5f, 1}));  // seat
    m.add(block(0, 0.4f, -0.22f, 0.42f, 0.38f, 0.18f));                                 // cistern
    m.add(block(0, 0.78f, -0.22f, 0.45f, 0.03f, 0.2f));
    m.add(block(0.15f, 0.72f, -0.12f, 0.06f, 0.015f, 0.03f));
    return m;
}

Mesh bathtub() {
    // A claw-foot tub: a hollow lathe shell stretched into an oval.
    Mesh shell = lathe({{0, 0.12f},
                        {0.36f, 0.12f},
                        {0.48f, 0.3f},
                        {0.5f, 0.6f},
                        {0.52f, 0.62f},
                        {0.52f, 0.65f},
                        {0.46f, 0.65f},
                        {0.45f, 0.6f},
                        {0.43f, 0.32f},
                        {0.32f, 0.17f},
                        {0, 0.17f}},
                       28);
    Mesh m;
    // The rim's outer radius of 0.52 becomes 0.39 across and 0.832 along.
    m.add(shell, scale({0.75f, 1, 1.6f}));
    for (float x : {-0.22f, 0.22f})
        for (float z : {-0.55f, 0.55f}) {
            m.add(sphere(0.05f, 10, 6), translate({x, 0.05f, z}));
            m.add(cylinder(0.025f, 0.1f, 8), translate({x * 0.95f, 0.05f, z * 0.95f}));
        }
    // After the stretch the rim lies between 0.736 and 0.832 from the middle, so z = -0.78 stands
    // the tap on it. The spout runs 0.12 towards +z, past the inner edge and over the water.
    m.add(cylinder(0.015f, 0.2f, 8), translate({0, 0.62f, -0.78f}));  // tap
    m.add(cylinder(0.015f, 0.12f, 8), place({0, 0.8f, -0.78f}, 0, 90));
    return m;
}

Mesh barrel() {
    Mesh m = lathe({{0, 0}, {0.26f, 0}, {0.3f, 0.2f}, {0.32f, 0.45f}, {0.3f, 0.7f}, {0.26f, 0.9f}, {0, 0.9f}}, 20);
    for (float y : {0.08f, 0.3f, 0.6f, 0.82f}) {
        // A straight taper from 0.32 at mid-height to 0.26 at the ends. At y = 0.3 it gives 0.30
        // where the bulging profile has 0.308; the extra 0.012 below makes up for that and keeps
        // the hoop outside the staves.
        float r = y < 0.45f ? 0.26f + 0.06f * (y / 0.45f) : 0.32f - 0.06f * ((y - 0.45f) / 0.45f);
        m.add(cylinder(r + 0.012f, 0.04f, 20), translate({0, y - 0.02f, 0}));
    }
    return m;
}

Mesh crate() {
    const float s = 0.6f;
    Mesh m;
    m.add(cube(glm::vec3(s - 0.04f)), translate({0, s / 2, 0}));
    // Edge battens on every face.
    for (int axis = 0; axis < 3; ++axis)
        for (float a : {-1.0f, 1.0f})
            for (float b : {-1.0f, 1.0f}) {
                glm::vec3 size(0.06f), at(0.0f);
                // For each axis the batten is full length along it and sits at one of the four
                // corners of the other two, twelve in all. Its outer face is at 0.3, 2 cm proud of
                // the inner cube. Positions are worked out about the cube's middle and raised by s
                // / 2 on adding.
                size[axis] = s;
                at[(axis + 1) % 3] = a * (s / 2 - 0.03f);
                at[(axis + 2) % 3] = b * (s / 2 - 0.03f);
                m.add(cube(size), translate(at + glm::vec3(0, s / 2, 0)));
            }
    // The diagonal braces go on the front and back only. They reach z = 0.31, 1 cm beyond the
    // battens.
    for (float z : {-1.0f, 1.0f})
        m.add(cube({0.05f, 0.7f, 0.03f}), translate({0, s / 2, z * (s / 2 - 0.005f)}) * rotateZ(45.0f));
    return m;
}

// A picture in a heavy frame; its back is at z = 0, centred on the picture.
Mesh painting() {
    const float w = 0.6f, h = 0.8f, f = 0.07f;
    Mesh m = box({-w / 2 + f, -h / 2 + f, 0}, {w / 2 - f, h / 2 - f, 0.02f});
    m.add(box({-w / 2, -h / 2, 0}, {-w / 2 + f, h / 2, 0.05f}));
    m.add(box({w / 2 - f, -h / 2, 0}, {w / 2, h / 2, 0.05f}));
    // The side rails take the full height, so the top and bottom ones fit between them without
    // overlapping. The frame is 0.05 deep against the panel's 0.02, which sets the picture back by
    // 3 cm.
    m.add(box({-w / 2 + f, h / 2 - f, 0}, {w / 2 - f, h / 2, 0.05f}));
    m.add(box({-w / 2 + f, -h / 2, 0}, {w / 2 - f, -h / 2 + f, 0.05f}));
    return m;
}

}  // namespace

// The name in a row need not match its function: the clock is listed simply as "clock".
MeshRecipes roomMeshes() {
    return {
        {"piano", piano},          {"clock", grandfatherClock}, {"coffin", coffin},
        {"coffin_lid", coffinLid}, {"sauna_bench", saunaBench}, {"toilet", toilet},
        {"bathtub", bathtub},      {"barrel", barrel},          {"crate", crate},
        {"painting", painting},
    };
}

}  // namespace ag
