// Furniture: beds, cupboards, tables and seats. Each stands on its origin at
// floor level and faces +z.
#include "Noise.h"
#include "Recipes.h"

namespace ag {

namespace {

// The block calls in these pieces take the middle in x and z but the underside in y, then width,
// height and depth. So a part stacks on another when its y equals the lower part's y plus height:
// the slats board runs from 0.39 to 0.42, and the mattress starts at frame + 0.07 = 0.42.
Mesh bed() {
    // Head at -z. The frame sits 0.35 m up, leaving room to hide underneath.
    const float w = 0.9f, len = 2.0f, frame = 0.35f;
    Mesh m;
    for (float x : {-w / 2 + 0.03f, w / 2 - 0.03f}) {
        m.add(block(x, 0, -len / 2 + 0.03f, 0.06f, 1.05f, 0.06f));  // head posts
        m.add(block(x, 0, len / 2 - 0.03f, 0.06f, 0.75f, 0.06f));   // foot posts
        m.add(block(x, frame, 0, 0.04f, 0.12f, len - 0.06f));       // side rails
        // Each knob's centre is 0.03 above its post's top and its radius is 0.04, so it sinks 0.01
        // into the wood and leaves no gap. Change the post heights and these must follow.
        m.add(sphere(0.04f, 10, 6), translate({x, 1.08f, -len / 2 + 0.03f}));
        m.add(sphere(0.04f, 10, 6), translate({x, 0.78f, len / 2 - 0.03f}));
    }
    m.add(block(0, 0.55f, -len / 2 + 0.03f, w - 0.06f, 0.42f, 0.03f));                         // headboard
    m.add(block(0, 0.5f, len / 2 - 0.03f, w - 0.06f, 0.2f, 0.03f));                            // footboard
    m.add(block(0, frame + 0.04f, 0, w - 0.1f, 0.03f, len - 0.1f));                            // slats board
    m.add(block(0, frame + 0.07f, 0, w - 0.08f, 0.16f, len - 0.1f));                           // mattress
    // A unit sphere squashed to 0.06 half height; centred at 0.6 it dips below the mattress top at
    // 0.58, so it seems to press in.
    m.add(sphere(1.0f, 16, 10), translate({0, 0.6f, -0.72f}) * scale({0.32f, 0.06f, 0.17f}));  // pillow
    m.add(block(0, frame + 0.22f, 0.45f, w - 0.04f, 0.035f, 0.8f));                            // folded blanket
    return m;
}

Mesh crib() {
    const float w = 0.65f, len = 1.2f, h = 1.0f;
    Mesh m;
    for (float x : {-w / 2, w / 2})
        for (float z : {-len / 2, len / 2}) m.add(block(x, 0, z, 0.05f, h, 0.05f));
    m.add(block(0, 0.3f, 0, w, 0.04f, len));  // base
    for (float y : {0.32f, h - 0.05f}) {
        for (float x : {-w / 2, w / 2}) m.add(block(x, y, 0, 0.04f, 0.04f, len));
        for (float z : {-len / 2, len / 2}) m.add(block(0, y, z, w, 0.04f, 0.04f));
    }
    // Starting at 1 and stopping before 14 leaves out both ends, where the corner posts stand. The
    // bars begin on top of the lower rail (0.32 + 0.04 = 0.36) and end at 0.99, level with the top
    // of the upper rail.
    for (int i = 1; i < 14; ++i) {
        float z = -len / 2 + len * static_cast<float>(i) / 14.0f;
        for (float x : {-w / 2, w / 2}) m.add(cylinder(0.012f, h - 0.37f, 6), translate({x, 0.36f, z}));
    }
    for (int i = 1; i < 8; ++i) {
        float x = -w / 2 + w * static_cast<float>(i) / 8.0f;
        for (float z : {-len / 2, len / 2}) m.add(cylinder(0.012f, h - 0.37f, 6), translate({x, 0.36f, z}));
    }
    return m;
}

// A hollow carcass open at the front (+z): sides, back, top, bottom.
Mesh carcass(float w, float h, float d, float t) {
    Mesh m;
    m.add(block(-w / 2 + t / 2, 0, 0, t, h, d));
    m.add(block(w / 2 - t / 2, 0, 0, t, h, d));
    m.add(block(0, 0, -d / 2 + t / 2, w - 2 * t, h, t));
    m.add(block(0, h - t, t / 2, w - 2 * t, t, d - t));
    m.add(block(0, 0, t / 2, w - 2 * t, t, d - t));
    return m;
}

Mesh closet() {
    // Room inside for someone to hide; the doors are closet_door, hinged at x = +-0.5.
    const float w = 1.0f, h = 2.0f, d = 0.6f;
    Mesh m = carcass(w, h, d, 0.03f);
    m.add(block(0, h, 0, w + 0.06f, 0.06f, d + 0.04f));                                  // cornice
    // Moved forward by half the extra depth, so the plinth stays flush with the back at z = -0.3
    // and sticks out 0.02 at the front.
    m.add(block(0, 0, 0.01f, w + 0.02f, 0.08f, d + 0.02f));                              // plinth
    // A cylinder grows along +y from its base; the -90 roll lays it along +x. It therefore starts
    // at the left side's inner face, x = -0.47, and reaches the right one at 0.47.
    m.add(cylinder(0.012f, w - 0.06f, 8), place({-w / 2 + 0.03f, 1.7f, 0}, 0, 0, -90));  // hanging rail
    return m;
}

// One wardrobe door, 0.5 x 1.9; the hinge edge is at -x, the handle near +x.
Mesh closetDoor() {
    Mesh m = block(0, 0, 0, 0.5f, 1.9f, 0.025f);
    m.add(block(0, 0.15f, 0.0125f, 0.38f, 0.7f, 0.01f));
    m.add(block(0, 1.0f, 0.0125f, 0.38f, 0.75f, 0.01f));
    m.add(cylinder(0.008f, 0.12f, 8), translate({0.2f, 0.9f, 0.04f}));
    m.add(block(0.2f, 0.9f, 0.025f, 0.016f, 0.016f, 0.03f));
    m.add(block(0.2f, 1.006f, 0.025f, 0.016f, 0.016f, 0.03f));
    return m;
}

// Slots for three drawers whose fronts are at z = +0.225, bottoms at y = 0.1, 0.36, 0.62.
Mesh drawerChest() {
    const float w = 0.8f, h = 0.9f, d = 0.45f;
    Mesh m = carcass(w, h, d, 0.025f);
    // Dividers end 0.005 below the drawer bottoms: 0.335 + 0.02 = 0.355 under the drawer at 0.36.
    // The 0.05 and 0.025 taken off are twice and once the carcass thickness, so change them
    // together.
    for (float y : {0.335f, 0.595f}) m.add(block(0, y, 0.0125f, w - 0.05f, 0.02f, d - 0.025f));
    m.add(block(0, h, 0, w + 0.03f, 0.025f, d + 0.03f));  // top
    m.add(block(0, 0, 0, w, 0.08f, d));                   // plinth under the first drawer
    return m;
}

// One drawer (0.74 wide, 0.4 deep); origin at the middle of its bottom.
Mesh drawer() {
    const float w = 0.7f, d = 0.4f, h = 0.2f, t = 0.015f;
    Mesh m = block(0, 0, 0, w, t, d);
    m.add(block(-w / 2 + t / 2, 0, 0, t, h - 0.03f, d));
    m.add(block(w / 2 - t / 2, 0, 0, t, h - 0.03f, d));
    m.add(block(0, 0, -d / 2 + t / 2, w, h - 0.03f, t));
    // The front is 0.04 wider than the tray and hides its sides; at 0.74 it leaves 0.005 each side
    // in the chest's 0.75 opening.
    m.add(block(0, -0.01f, d / 2 + 0.01f, w + 0.04f, h + 0.02f, 0.02f));  // front
    m.add(sphere(0.018f, 10, 6), translate({0, h / 2, d / 2 + 0.035f}));
    return m;
}

Mesh cupboard() {
    const float w = 0.8f, h = 1.8f, d = 0.4f;
    // A solid block, unlike the closet: the doors are only raised panels, half sunk into its front
    // face.
    Mesh m = block(0, 0, 0, w, h, d);
    m.add(block(0, h, 0, w + 0.04f, 0.04f, d + 0.03f));
    for (float x : {-0.2f, 0.2f}) {
        m.add(block(x, 0.1f, d / 2, 0.36f, 0.8f, 0.015f));
        m.add(block(x, 1.0f, d / 2, 0.36f, 0.75f, 0.015f));
        m.add(sphere(0.015f, 8, 6), translate({x > 0 ? 0.04f : -0.04f, 0.95f, d / 2 + 0.03f}));
    }
    return m;
}

Mesh kitchenCounter() {
    const float w = 1.2f, h = 0.9f, d = 0.6f;
    Mesh m = block(0, 0.1f, -0.02f, w, h - 0.14f, d - 0.04f);
    m.add(block(0, 0, -0.06f, w - 0.04f, 0.1f, d - 0.1f));          // recessed plinth
    m.add(block(0, h - 0.04f, 0.0f, w + 0.02f, 0.04f, d + 0.02f));  // worktop
    for (float x : {-0.3f, 0.3f}) {
        m.add(block(x, 0.14f, d / 2 - 0.04f, 0.56f, 0.5f, 0.02f));   // doors
        m.add(block(x, 0.68f, d / 2 - 0.04f, 0.56f, 0.14f, 0.02f));  // drawers
        m.add(block(x, 0.74f, d / 2 - 0.01f, 0.12f, 0.02f, 0.02f));
        // Mirrors the handles towards the middle: 0.3 - 0.22 puts one at x = 0.08, the other at
        // -0.08.
        m.add(block(x > 0 ? x - 0.22f : x + 0.22f, 0.5f, d / 2 - 0.01f, 0.02f, 0.1f, 0.02f));
    }
    return m;
}

Mesh fridge() {
    // An old rounded-top fridge with a chrome lever handle.
    const float w = 0.62f, d = 0.62f;
    Mesh m = block(0, 0.08f, 0, w, 1.42f, d);
    // The scale acts before the roll, while the cylinder is upright; its x then becomes the
    // height. The radius of 0.31 shrinks to 0.093, giving a low curve up to about 1.593, and the
    // lower half is hidden in the body.
    m.add(cylinder(d / 2, w, 20), place({-w / 2, 1.5f, 0}, 0, 0, -90) * scale({0.3f, 1, 1}));  // rounded top
    m.add(block(0, 0, -0.02f, w - 0.06f, 0.08f, d - 0.1f));
    m.add(block(0, 1.05f, d / 2, w - 0.01f, 0.012f, 0.008f));  // door seam
    m.add(tube(
        {{0.22f, 1.15f, d / 2}, {0.22f, 1.17f, d / 2 + 0.05f}, {0.22f, 1.37f, d / 2 + 0.05f}, {0.22f, 1.39f, d / 2}},
        0.014f, 8));
    return m;
}

Mesh table() {
    const float w = 1.2f, d = 0.8f, h = 0.75f;
    Mesh m = block(0, h - 0.04f, 0, w, 0.04f, d);
    m.add(block(0, h - 0.14f, d / 2 - 0.06f, w - 0.12f, 0.1f, 0.025f));
    m.add(block(0, h - 0.14f, -d / 2 + 0.06f, w - 0.12f, 0.1f, 0.025f));
    m.add(block(w / 2 - 0.06f, h - 0.14f, 0, 0.025f, 0.1f, d - 0.12f));
    m.add(block(-w / 2 + 0.06f, h - 0.14f, 0, 0.025f, 0.1f, d - 0.12f));
    // The legs stand on the same lines as the aprons, whose ends at x = +-0.54 and z = +-0.34
    // disappear inside them.
    for (float x : {-w / 2 + 0.06f, w / 2 - 0.06f})
        for (float z : {-d / 2 + 0.06f, d / 2 - 0.06f}) m.add(baluster(h - 0.04f, 0.035f), translate({x, 0, z}));
    return m;
}

Mesh chair() {
    const float s = 0.44f, seat = 0.45f;
    Mesh m = block(0, seat - 0.04f, 0, s, 0.04f, s);
    for (float x : {-s / 2 + 0.025f, s / 2 - 0.025f}) {
        m.add(block(x, 0, s / 2 - 0.025f, 0.035f, seat - 0.04f, 0.035f));
        // Unlike the front legs, which stop under the seat at 0.41, these run on past it to carry
        // the back slats.
        m.add(block(x, 0, -s / 2 + 0.025f, 0.035f, 0.95f, 0.035f));  // back posts
    }
    for (float y : {0.62f, 0.75f, 0.88f}) m.add(block(0, y, -s / 2 + 0.025f, s - 0.05f, 0.05f, 0.02f));
    m.add(block(0, 0.15f, 0, s - 0.05f, 0.025f, 0.02f));  // stretcher
    return m;
}

Mesh sofa() {
    const float w = 1.8f, d = 0.85f;
    Mesh m = block(0, 0.1f, 0, w, 0.3f, d);
    for (float x : {-0.42f, 0.42f}) m.add(block(x, 0.4f, 0.06f, 0.82f, 0.14f, d - 0.2f));  // seat cushions
    m.add(block(0, 0.4f, -d / 2 + 0.1f, w - 0.3f, 0.45f, 0.2f));                           // back
    for (float x : {-w / 2 + 0.09f, w / 2 - 0.09f}) {
        m.add(block(x, 0.4f, 0, 0.18f, 0.2f, d));
        // A pitch of 90 turns the cylinder from +y to +z, so it starts at the rear edge and covers
        // the full depth.
        m.add(cylinder(0.1f, d, 14), place({x, 0.6f, -d / 2}, 0, 90));  // rolled arms
    }
    m.add(cylinder(0.1f, w - 0.3f, 14), place({-(w - 0.3f) / 2, 0.85f, -d / 2 + 0.1f}, 0, 0, -90));
    for (float x : {-w / 2 + 0.1f, w / 2 - 0.1f})
        for (float z : {-d / 2 + 0.1f, d / 2 - 0.1f}) m.add(cone(0.03f, 0.04f, 0.1f, 8), translate({x, 0, z}));
    return m;
}

Mesh shelf() {
    // Open shelving for the cellar and the garage.
    const float w = 1.0f, d = 0.4f, h = 1.8f;
    Mesh m;
    for (float x : {-w / 2 + 0.02f, w / 2 - 0.02f})
        for (float z : {-d / 2 + 0.02f, d / 2 - 0.02f}) m.add(block(x, 0, z, 0.04f, h, 0.04f));
    // Boards at 0.1, 0.65, 1.2 and 1.75; a fifth would be at 2.3, above the 1.8 posts.
    for (int i = 0; i < 4; ++i) m.add(block(0, 0.1f + static_cast<float>(i) * 0.55f, 0, w, 0.025f, d));
    return m;
}

Mesh bookcase() {
    const float w = 0.9f, h = 2.0f, d = 0.3f;
    Mesh m = carcass(w, h, d, 0.025f);
    // The fixed seed keeps the books the same from run to run. Adding, removing or reordering
    // draws changes every later book.
    Rng rng(2201);
    for (int i = 0; i < 5; ++i) {
        float y = 0.025f + static_cast<float>(i) * 0.39f;
        if (i > 0) m.add(block(0, y - 0.02f, 0.0125f, w - 0.05f, 0.02f, d - 0.025f));
        // A row of books, some leaning.
        for (float x = -w / 2 + 0.04f; x < w / 2 - 0.08f;) {
            float t = rng.range(0.02f, 0.05f), bh = rng.range(0.2f, 0.32f), bd = rng.range(0.17f, 0.23f);
            // Leaves a 5 cm gap now and then; the sizes just drawn are dropped, though they have
            // still used up three draws.
            if (rng.chance(0.12f)) {
                x += 0.05f;
                continue;
            }
            m.add(block(0, 0, 0, t, bh, bd), translate({x + t / 2, y, 0.0f}));
            x += t + 0.002f;
        }
    }
    return m;
}

}  // namespace

// The recipes are local to this file, so a new piece can be reached from outside only once it is
// listed here. The carcass helper takes arguments and is no piece of its own, so it stays out.
MeshRecipes furnitureMeshes() {
    return {
        {"bed", bed},
        {"crib", crib},
        {"closet", closet},
        {"closet_door", closetDoor},
        {"drawer_chest", drawerChest},
        {"drawer", drawer},
        {"cupboard", cupboard},
        {"kitchen_counter", kitchenCounter},
        {"fridge", fridge},
        {"table", table},
        {"chair", chair},
        {"sofa", sofa},
        {"shelf", shelf},
        {"bookcase", bookcase},
    };
}

}  // namespace ag
