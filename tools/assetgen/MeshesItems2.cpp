// More things to pick up: the tools, parts and papers of the house's puzzles
// and the two traps the player carries. Same conventions as MeshesItems.cpp:
// centred on the origin, long things along +z.
#include <cmath>

#include "Recipes.h"

namespace ag {

namespace {

Mesh along(const Mesh& m) { return Mesh().add(m, rotateX(90.0f)); }
Mesh centred(const Mesh& m) { return Mesh().add(m, translate(-(m.boundsMin() + m.boundsMax()) * 0.5f)); }

// Two handles crossing at a pivot, jaws ahead along +z; `jaw` long.
Mesh scissorTool(float handle, float jaw, float width) {
    Mesh m;
    for (float s : {-1.0f, 1.0f}) {
        m.add(tube({{s * 0.004f, 0, 0}, {s * width, 0, -handle * 0.5f}, {s * width * 1.2f, 0, -handle}}, 0.008f, 8));
        m.add(box({-0.006f, -0.006f, 0}, {0.006f, 0.006f, jaw}), place({s * 0.004f, 0, 0}, s * 4.0f));
    }
    m.add(cylinder(0.012f, 0.016f, 12), translate({0, -0.008f, 0}));  // pivot
    return centred(m);
}

Mesh pliers() { return scissorTool(0.13f, 0.05f, 0.025f); }
Mesh chainCutter() { return scissorTool(0.5f, 0.09f, 0.05f); }

// A small round cell, lying along z, with its button at +z.
Mesh batteryCell() {
    Mesh m = along(cylinder(0.0145f, 0.048f, 14));
    m.add(along(cylinder(0.005f, 0.003f, 8)), translate({0, 0, 0.048f}));
    return centred(m);
}

// A folded sheet of paper lying flat.
Mesh paperNote() {
    Mesh m = box({-0.075f, 0, -0.1f}, {0.0f, 0.002f, 0.1f});
    m.add(box({0.0f, 0, -0.1f}, {0.075f, 0.002f, 0.1f}), rotateZ(-6.0f));
    return centred(m);
}

// A crank: a bar with a square socket at one end and a grip at the other.
Mesh crank(float arm, float grip) {
    Mesh m = box({-0.015f, -0.01f, 0}, {0.015f, 0.01f, arm});
    m.add(box({-0.02f, -0.04f, -0.02f}, {0.02f, 0.01f, 0.02f}));  // socket
    m.add(cylinder(0.014f, grip, 10), translate({0, 0.01f, arm}));
    return centred(m);
}

Mesh winchHandle() { return crank(0.28f, 0.12f); }

// A wheel with four spokes on a square hub, turning about z.
Mesh wheelCrank() {
    Mesh m = tube(arc(0.16f, 0, 360, 24), 0.012f, 8, true);
    for (int i = 0; i < 4; ++i) m.add(box({-0.008f, 0, -0.006f}, {0.008f, 0.16f, 0.006f}), rotateZ(90.0f * float(i)));
    m.add(cube({0.05f, 0.05f, 0.06f}));
    return m;
}

// The robot's data container: a ribbed box with a plug at +z.
Mesh dataContainer() {
    Mesh m = cube({0.1f, 0.06f, 0.16f});
    for (int i = 0; i < 5; ++i) m.add(cube({0.106f, 0.008f, 0.01f}), translate({0, 0.0f, -0.06f + 0.03f * float(i)}));
    m.add(cube({0.04f, 0.02f, 0.03f}), translate({0, 0, 0.095f}));
    return centred(m);
}

// Side by side barrels, the muzzles along +z.
Mesh shotgunDouble() {
    Mesh m;
    std::vector<glm::vec2> stock{{-0.42f, -0.11f}, {-0.1f, -0.03f}, {0.0f, -0.03f},
                                 {0.0f, 0.03f},    {-0.12f, 0.02f}, {-0.42f, 0.03f}};
    m.add(extrude(stock, 0.045f), rotateY(-90.0f));
    m.add(box({-0.026f, -0.03f, 0.0f}, {0.026f, 0.035f, 0.12f}));  // action
    for (float x : {-0.012f, 0.012f}) m.add(along(cylinder(0.012f, 0.6f, 10)), translate({x, 0.015f, 0.12f}));
    m.add(box({-0.02f, -0.015f, 0.12f}, {0.02f, 0.0f, 0.42f}));  // fore-end
    m.add(tube(arc(0.025f, 180, 360, 8), 0.003f, 6), place({0, -0.03f, 0.04f}, 90));
    return centred(m);
}

// The three parts of the single barrel shotgun: stock, barrel and pump.
Mesh shotgunStock() {
    std::vector<glm::vec2> stock{{-0.4f, -0.1f}, {-0.1f, -0.02f}, {0.0f, -0.02f},
                                 {0.0f, 0.03f},  {-0.12f, 0.02f}, {-0.4f, 0.02f}};
    return centred(Mesh().add(extrude(stock, 0.04f), rotateY(-90.0f)));
}

Mesh shotgunBarrel() {
    Mesh m = along(cylinder(0.011f, 0.5f, 10));
    m.add(box({-0.003f, 0.009f, 0.48f}, {0.003f, 0.018f, 0.49f}));  // bead sight
    return centred(m);
}

Mesh shotgunPump() {
    Mesh m = along(cylinder(0.02f, 0.14f, 12));
    for (int i = 0; i < 6; ++i)
        m.add(along(tube(arc(0.021f, 0, 360, 12), 0.002f, 4, true)), translate({0, 0, 0.02f + 0.02f * float(i)}));
    return centred(m);
}

// A spark plug lying along z, the electrode at +z.
Mesh sparkPlug() {
    Mesh m = along(lathe({{0, 0},
                          {0.004f, 0},
                          {0.004f, 0.02f},
                          {0.009f, 0.025f},
                          {0.009f, 0.05f},
                          {0.011f, 0.052f},
                          {0.011f, 0.065f},
                          {0.007f, 0.07f},
                          {0.007f, 0.085f},
                          {0, 0.085f}},
                         12));
    m.add(box({-0.001f, -0.004f, -0.004f}, {0.001f, 0.001f, 0.0f}));  // ground electrode
    return centred(Mesh().add(m, rotateY(180.0f)));
}

// A quarter of a framed picture lying face up, the frame on two sides.
Mesh paintingPiece() {
    Mesh m = box({-0.15f, 0, -0.12f}, {0.15f, 0.01f, 0.12f});
    m.add(box({-0.15f, 0, 0.1f}, {0.15f, 0.02f, 0.12f}));
    m.add(box({-0.15f, 0, -0.12f}, {-0.13f, 0.02f, 0.12f}));
    return centred(m);
}

// A cylinder head: a block with four bolt bosses and a row of ports.
Mesh enginePart() {
    Mesh m = cube({0.3f, 0.07f, 0.12f});
    for (float x : {-0.12f, -0.04f, 0.04f, 0.12f}) {
        m.add(cylinder(0.012f, 0.02f, 10), translate({x, 0.035f, 0.035f}));
        m.add(cylinder(0.018f, 0.012f, 12), place({x, 0, -0.06f}, 0, 90));
    }
    return centred(m);
}

Mesh woodenStick() {
    Mesh m = along(lathe({{0, 0}, {0.016f, 0}, {0.018f, 0.3f}, {0.014f, 0.7f}, {0.012f, 0.9f}, {0, 0.9f}}, 8));
    m.add(along(cylinder(0.008f, 0.1f, 6)), place({0.01f, 0, 0.45f}, 35));  // a twig stub
    return centred(m);
}

// An open-ended spanner, the jaw at +z.
Mesh wrench() {
    Mesh m = box({-0.012f, -0.004f, 0}, {0.012f, 0.004f, 0.2f});
    Mesh jaw = tube(arc(0.025f, 30, 330, 12), 0.008f, 6);
    m.add(jaw, translate({0, 0, 0.22f}) * rotateX(90.0f) * rotateY(90.0f));
    m.add(tube(arc(0.016f, 0, 360, 12), 0.006f, 6, true), translate({0, 0, -0.01f}) * rotateX(90.0f));  // ring end
    return centred(m);
}

// The freeze trap: a round canister with a pressure plate and vents.
Mesh freezeTrap() {
    Mesh m = cylinder(0.14f, 0.06f, 20);
    m.add(cylinder(0.09f, 0.015f, 20), translate({0, 0.06f, 0}));
    for (int i = 0; i < 6; ++i) {
        float a = glm::radians(60.0f * float(i));
        m.add(cylinder(0.015f, 0.04f, 8), translate({0.12f * std::cos(a), 0.04f, 0.12f * std::sin(a)}));
    }
    return centred(m);
}

// The poison trap: a tray of bait with a bottle standing in it.
Mesh poisonTrap() {
    Mesh m = box({-0.12f, 0, -0.08f}, {0.12f, 0.015f, 0.08f});
    for (float s : {-1.0f, 1.0f}) {
        m.add(box({-0.12f, 0, s * 0.08f - 0.006f}, {0.12f, 0.04f, s * 0.08f + 0.006f}));
        m.add(box({s * 0.12f - 0.006f, 0, -0.08f}, {s * 0.12f + 0.006f, 0.04f, 0.08f}));
    }
    m.add(lathe({{0, 0}, {0.03f, 0}, {0.03f, 0.1f}, {0.012f, 0.13f}, {0.012f, 0.15f}, {0, 0.15f}}, 12),
          translate({0.06f, 0.015f, 0}));
    return centred(m);
}

// A carton of shotgun shells, two shells lying on top.
Mesh ammoBox() {
    Mesh m = cube({0.1f, 0.06f, 0.14f});
    for (float x : {-0.02f, 0.02f}) m.add(along(cylinder(0.01f, 0.065f, 10)), translate({x, 0.04f, -0.03f}));
    return centred(m);
}

}  // namespace

MeshRecipes itemMeshes2() {
    return {
        {"pliers", pliers},
        {"chain_cutter", chainCutter},
        {"battery_cell", batteryCell},
        {"paper_note", paperNote},
        {"winch_handle", winchHandle},
        {"wheel_crank", wheelCrank},
        {"data_container", dataContainer},
        {"shotgun_double", shotgunDouble},
        {"shotgun_stock", shotgunStock},
        {"shotgun_barrel", shotgunBarrel},
        {"shotgun_pump", shotgunPump},
        {"spark_plug", sparkPlug},
        {"painting_piece", paintingPiece},
        {"engine_part", enginePart},
        {"wooden_stick", woodenStick},
        {"wrench", wrench},
        {"freeze_trap", freezeTrap},
        {"poison_trap", poisonTrap},
        {"ammo_box", ammoBox},
    };
}

}  // namespace ag
