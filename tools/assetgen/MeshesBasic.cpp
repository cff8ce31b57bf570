// Primitives and building parts: cube, plane, stairs, doors, frames, windows,
// bars, pipes.
#include "Recipes.h"

namespace ag {

namespace {

// A one metre square on the floor plane, centred on the origin. It has a single side, facing +y,
// and v grows towards -z.
Mesh plane() {
    Mesh m;
    glm::vec3 up(0, 1, 0);
    m.quad({{-0.5f, 0, 0.5f}, up, {0, 0}}, {{0.5f, 0, 0.5f}, up, {1, 0}}, {{0.5f, 0, -0.5f}, up, {1, 1}},
           {{-0.5f, 0, -0.5f}, up, {0, 1}});
    return m;
}

Mesh stairsStep() {
    Mesh m = box({-0.5f, 0, -0.15f}, {0.5f, 0.17f, 0.15f});
    m.add(box({-0.5f, 0.17f, -0.15f}, {0.5f, 0.2f, 0.18f}));  // tread with a nosing
    return m;
}

// A panelled slab: the hinge edge is at -x, the knobs at +x.
Mesh door() {
    const float w = 0.9f, h = 2.1f, t = 0.05f;
    Mesh m = box({-w / 2, 0, -t / 2}, {w / 2, h, t / 2});
    // Both faces get the same fittings; side is the sign of the z direction that points away from
    // the slab.
    for (float side : {1.0f, -1.0f}) {
        for (int row = 0; row < 2; ++row) {
            float y0 = row == 0 ? 0.15f : 1.05f, y1 = row == 0 ? 0.9f : 1.95f;
            for (float x : {-0.2f, 0.2f}) {
                // The panels stand 0.012 proud of the face. The two columns cover x from -0.35 to
                // -0.05 and from 0.05 to 0.35, which leaves the strip at the edge for the knob.
                glm::vec3 lo(x - 0.15f, y0, side > 0 ? t / 2 : -t / 2 - 0.012f);
                glm::vec3 hi(x + 0.15f, y1, side > 0 ? t / 2 + 0.012f : -t / 2);
                m.add(box(lo, hi));
            }
        }
        float z = side * (t / 2 + 0.01f);
        m.add(cylinder(0.03f, 0.012f, 12), place({0.37f, 0.95f, z - side * 0.006f}, 0, side * 90.0f));
        // A pitch of side * 90 points the cylinder away from the door on either face. The spindle
        // runs from 0.035 to 0.085 off the centre plane and ends inside the knob, which begins at
        // 0.067.
        m.add(cylinder(0.008f, 0.05f, 8), place({0.37f, 0.95f, z}, 0, side * 90.0f));
        m.add(sphere(0.028f, 12, 8), translate({0.37f, 0.95f, side * (t / 2 + 0.07f)}));
        m.add(box({0.355f, 0.82f, z - 0.004f}, {0.385f, 0.88f, z + 0.004f}));  // keyhole plate
    }
    return m;
}

// The opening is 0.9 by 2.1, the same as the door slab, and both have their origin at floor level
// in the middle. Change the sizes together, or the door no longer fits.
Mesh doorFrame() {
    const float jamb = 0.07f, depth = 0.16f, open = 0.9f, height = 2.1f;
    Mesh m = box({-open / 2 - jamb, 0, -depth / 2}, {-open / 2, height, depth / 2});
    m.add(box({open / 2, 0, -depth / 2}, {open / 2 + jamb, height, depth / 2}));
    m.add(box({-open / 2 - jamb, height, -depth / 2}, {open / 2 + jamb, height + jamb, depth / 2}));
    // Architraves on both faces.
    for (float z : {depth / 2, -depth / 2 - 0.02f}) {
        // z is the lower side of a strip 0.02 thick, hence the extra offset in the rear value. The
        // strip covers the outer 0.03 of the jamb and leaves 0.04 of it visible beside the
        // opening.
        m.add(box({-open / 2 - jamb - 0.05f, 0, z}, {-open / 2 - jamb + 0.03f, height + jamb + 0.05f, z + 0.02f}));
        m.add(box({open / 2 + jamb - 0.03f, 0, z}, {open / 2 + jamb + 0.05f, height + jamb + 0.05f, z + 0.02f}));
        m.add(box({-open / 2 - jamb - 0.05f, height + jamb - 0.03f, z},
                  {open / 2 + jamb + 0.05f, height + jamb + 0.07f, z + 0.02f}));
    }
    return m;
}

Mesh garageDoor() {
    const float w = 2.6f, h = 2.2f;
    Mesh m = box({-w / 2, 0, -0.03f}, {w / 2, h, 0.0f});
    for (int i = 0; i < 4; ++i) {
        // Four rows 0.55 apart fill the 2.2 height. Ribs are centred 0.5 above each row's start,
        // at 0.55, 1.1, 1.65 and 2.2, in the gaps between panels and along the top.
        float y = 0.05f + static_cast<float>(i) * 0.55f;
        m.add(box({-w / 2 + 0.05f, y, 0.0f}, {w / 2 - 0.05f, y + 0.45f, 0.02f}));  // panel
        m.add(box({-w / 2, y + 0.49f, -0.04f}, {w / 2, y + 0.51f, 0.025f}));       // joint rib
    }
    m.add(box({-0.15f, 0.6f, 0.02f}, {0.15f, 0.64f, 0.03f}));
    m.add(tube({{-0.12f, 0.62f, 0.03f}, {-0.12f, 0.62f, 0.07f}, {0.12f, 0.62f, 0.07f}, {0.12f, 0.62f, 0.03f}}, 0.012f,
               8));
    return m;
}

// Shared by the sash and the frame, so that the glazing bars keep ending at the frame's inner
// edge.
constexpr float kWindowW = 1.0f, kWindowH = 1.2f, kWindowBar = 0.07f;

// The glazing bars, centred on the middle of the opening.
Mesh windowSash() {
    const float w = kWindowW, h = kWindowH, bar = kWindowBar;
    Mesh m = box({-0.02f, -h / 2 + bar, -0.025f}, {0.02f, h / 2 - bar, 0.025f});  // mullion
    m.add(box({-w / 2 + bar, h * 0.1f - 0.02f, -0.025f}, {w / 2 - bar, h * 0.1f + 0.02f, 0.025f}));
    return m;
}

// The frame and the sill alone, for a window whose sash moves.
Mesh windowFrameOpen() {
    const float w = kWindowW, h = kWindowH, bar = kWindowBar, d = 0.12f;
    Mesh m = box({-w / 2, 0, -d / 2}, {-w / 2 + bar, h, d / 2});
    m.add(box({w / 2 - bar, 0, -d / 2}, {w / 2, h, d / 2}));
    m.add(box({-w / 2, h - bar, -d / 2}, {w / 2, h, d / 2}));
    m.add(box({-w / 2, 0, -d / 2}, {w / 2, bar, d / 2}));
    m.add(box({-w / 2 - 0.05f, -0.04f, -d / 2}, {w / 2 + 0.05f, 0.0f, d / 2 + 0.08f}));  // sill
    return m;
}

// The frame stands on y = 0 but the sash is centred on its own origin, so it is raised by half the
// height. The reference from add points into a temporary, which the return by value copies in
// time.
Mesh windowFrame() { return windowFrameOpen().add(windowSash(), translate({0, kWindowH / 2, 0})); }

Mesh cellBars() {
    const float w = 1.0f, h = 2.2f;
    Mesh m;
    for (int i = 0; i <= 8; ++i) {
        // Nine bars from -0.45 to 0.45, 0.1125 apart. The 0.05 margins put 0.1 between the outer
        // bars of two sections set side by side, so the rhythm nearly carries on.
        float x = -w / 2 + 0.05f + static_cast<float>(i) * (w - 0.1f) / 8.0f;
        m.add(cylinder(0.016f, h, 8), translate({x, 0, 0}));
    }
    for (float y : {0.05f, 1.1f, h - 0.05f}) m.add(box({-w / 2, y - 0.03f, -0.012f}, {w / 2, y + 0.03f, 0.012f}));
    return m;
}

// A metre of pipe along x with a coupling at each end.
Mesh pipe() {
    Mesh m;
    m.add(cylinder(0.05f, 1.0f, 14), place({-0.5f, 0, 0}, 0, 0, -90));
    // Each coupling is 0.06 long and grows towards +x, so the second starts at 0.44 to end flush
    // with the pipe at 0.5.
    for (float x : {-0.5f, 0.44f}) m.add(cylinder(0.064f, 0.06f, 14), place({x, 0, 0}, 0, 0, -90));
    return m;
}

}  // namespace

// Pairs each name with a function that takes no arguments; no mesh is built here. The cube needs a
// lambda because its builder takes a size.
MeshRecipes basicMeshes() {
    return {
        {"cube", [] { return cube(glm::vec3(1.0f)); }},
        {"plane", plane},
        {"stairs_step", stairsStep},
        {"door", door},
        {"door_frame", doorFrame},
        {"garage_door", garageDoor},
        {"window_frame", windowFrame},
        {"window_frame_open", windowFrameOpen},
        {"window_sash", windowSash},
        {"cell_bars", cellBars},
        {"pipe", pipe},
    };
}

}  // namespace ag
