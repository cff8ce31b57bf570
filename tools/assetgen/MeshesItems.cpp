// Things to pick up. Each is centred on its origin; long things point along +z
// (the way they are held), except where noted.
#include <cmath>

#include "Recipes.h"

namespace ag {

namespace {

// A lathe turned to lie along +z, starting at z = 0.
Mesh along(const Mesh& m) { return Mesh().add(m, rotateX(90.0f)); }

// Moves a mesh so the middle of its bounds is at the origin.
Mesh centred(const Mesh& m) { return Mesh().add(m, translate(-(m.boundsMin() + m.boundsMax()) * 0.5f)); }

Mesh key() {
    Mesh m;
    // The ring's centreline is 0.016 out and its tube 0.004 thick, so it fills z from 0.012 to
    // 0.020. The shank starts at 0.014, inside that band, and so joins the bow without poking into
    // its hole.
    m.add(tube(arc(0.016f, 0, 360, 16), 0.004f, 6, true), rotateY(90.0f));  // bow, a ring in the y-z plane
    m.add(along(cylinder(0.0035f, 0.07f, 8)), translate({0, 0, 0.014f}));
    // The two bits start at y = 0, the shank's axis, so their upper ends are buried in it and they
    // hang to different depths below.
    m.add(box({-0.002f, -0.012f, 0.068f}, {0.002f, 0.0f, 0.078f}));
    m.add(box({-0.002f, -0.008f, 0.058f}, {0.002f, 0.0f, 0.064f}));
    return centred(m);
}

Mesh padlock() {
    Mesh m = cube({0.06f, 0.05f, 0.022f});
    m.add(tube(arc(0.02f, 0, 180, 10), 0.005f, 8), translate({0, 0.03f, 0}));
    // The bow's half ring ends at y = 0.03, but the body's top is at 0.025. These short legs
    // bridge the gap and run on to 0.031 to overlap the ring's ends.
    m.add(tube({{-0.02f, 0.025f, 0}, {-0.02f, 0.031f, 0}}, 0.005f, 8));
    m.add(tube({{0.02f, 0.025f, 0}, {0.02f, 0.031f, 0}}, 0.005f, 8));
    return centred(m);
}

// Handle along +y, head across it along z.
Mesh hammer() {
    Mesh m = lathe({{0, 0}, {0.016f, 0}, {0.014f, 0.2f}, {0.011f, 0.3f}, {0, 0.3f}}, 10);
    m.add(box({-0.014f, 0.28f, -0.05f}, {0.014f, 0.32f, 0.05f}));
    m.add(along(cylinder(0.015f, 0.03f, 10)), translate({0, 0.3f, 0.05f}));
    // The box is built backwards from z = 0 so that the pitch turns it about the edge touching the
    // head. The free end then drops by about 0.05 * sin 15 = 0.013.
    m.add(box({-0.008f, -0.01f, -0.05f}, {0.008f, 0.01f, 0.0f}), place({0, 0.3f, -0.05f}, 0, -15));  // claw
    return centred(m);
}

Mesh screwdriver() {
    Mesh m = along(lathe({{0, 0}, {0.012f, 0}, {0.016f, 0.03f}, {0.015f, 0.09f}, {0.01f, 0.1f}, {0, 0.1f}}, 10));
    m.add(along(cylinder(0.0035f, 0.12f, 8)), translate({0, 0, 0.1f}));
    // The shaft ends at z = 0.1 + 0.12 = 0.22, so the blade starts 5 mm inside it and shows for
    // another 5 mm.
    m.add(box({-0.005f, -0.0012f, 0.215f}, {0.005f, 0.0012f, 0.225f}));
    return centred(m);
}

Mesh shotgun() {
    // Pump action; the muzzle points along +z.
    Mesh m;
    // Side view of the stock as (length, height) pairs, with the butt at negative length. The turn
    // by -90 about y sends length to +z and the extrusion's thickness to x; +90 would put the butt
    // in front.
    std::vector<glm::vec2> stock{{-0.4f, -0.1f},  {-0.1f, -0.02f}, {-0.02f, -0.02f},
                                 {-0.02f, 0.03f}, {-0.12f, 0.02f}, {-0.4f, 0.02f}};
    m.add(extrude(stock, 0.04f), rotateY(-90.0f));
    m.add(box({-0.024f, -0.03f, -0.02f}, {0.024f, 0.04f, 0.2f}));                     // receiver
    m.add(along(cylinder(0.011f, 0.5f, 10)), translate({0, 0.025f, 0.2f}));           // barrel
    m.add(along(cylinder(0.01f, 0.38f, 10)), translate({0, -0.002f, 0.2f}));          // magazine tube
    // The pump spans z = 0.3 to 0.44 and wraps the magazine tube, whose radius is half as large,
    // so the tube shows before and behind it.
    m.add(along(cylinder(0.02f, 0.14f, 12)), translate({0, 0.0f, 0.3f}));             // pump
    // The angles 180 to 360 give the lower half of a ring. The yaw of 90 turns it into the y-z
    // plane, with both ends at y = -0.03, the receiver's underside.
    m.add(tube(arc(0.025f, 180, 360, 8), 0.003f, 6), place({0, -0.03f, 0.02f}, 90));  // trigger guard
    m.add(box({-0.002f, -0.05f, 0.015f}, {0.002f, -0.03f, 0.02f}));                   // trigger
    // Its foot is at the barrel's top, 0.025 + 0.011 = 0.036, and it sits just short of the muzzle
    // at z = 0.7, so moving the barrel means moving this too.
    m.add(box({-0.003f, 0.036f, 0.68f}, {0.003f, 0.045f, 0.69f}));                    // bead sight
    return centred(m);
}

Mesh crossbow() {
    Mesh m = box({-0.02f, -0.03f, -0.35f}, {0.02f, 0.02f, 0.3f});                     // tiller
    m.add(box({-0.025f, -0.12f, -0.15f}, {0.025f, -0.03f, -0.1f}), rotateX(-15.0f));  // grip
    // Limbs curving back from the front, in the x-z plane.
    std::vector<glm::vec3> limbs;
    for (int i = 0; i <= 16; ++i) {
        float x = -0.3f + 0.6f * static_cast<float>(i) / 16.0f;
        // A parabola with its middle at z = 0.28. At x = 0.3 it gives 0.28 - 0.6 * 0.09 = 0.226,
        // the z written out for the string's ends below; change the curve and those must follow.
        limbs.push_back({x, 0.0f, 0.28f - 0.6f * x * x});
    }
    m.add(tube(limbs, 0.012f, 8));
    m.add(tube({{-0.3f, 0.0f, 0.226f}, {0.0f, 0.0f, 0.02f}, {0.3f, 0.0f, 0.226f}}, 0.002f, 4));  // drawn string
    m.add(tube(arc(0.04f, 0, 180, 8), 0.005f, 6), place({0, 0, 0.32f}, 0, 90));                  // stirrup
    m.add(along(cylinder(0.004f, 0.3f, 6)), translate({0, 0.025f, 0.0f}));                       // loaded bolt
    return centred(m);
}

Mesh dart() {
    Mesh m = along(lathe(
        {{0, 0}, {0.0012f, 0.002f}, {0.0012f, 0.03f}, {0.006f, 0.035f}, {0.006f, 0.08f}, {0.003f, 0.09f}, {0, 0.09f}},
        10));
    // Each fin is built above the axis near the tail and turned by 0, 120 or 240 degrees. It
    // starts at y = 0.004, inside the widest part of the body.
    for (int i = 0; i < 3; ++i)
        m.add(box({-0.0005f, 0.004f, 0.07f}, {0.0005f, 0.016f, 0.09f}), rotateZ(120.0f * static_cast<float>(i)));
    // The profile starts with the needle at z = 0, so the half turn must come before the centring.
    // One fin points straight up and the other two slant down, so the middle of the bounds is
    // about 4 mm above the shaft's axis, and the shaft ends up that far below the origin.
    return centred(Mesh().add(m, rotateY(180.0f)));  // needle forward
}

// Upright can, nozzle pointing +z.
Mesh pepperSpray() {
    Mesh m = cylinder(0.018f, 0.1f, 14);
    m.add(lathe({{0, 0}, {0.018f, 0}, {0.012f, 0.015f}, {0.012f, 0.03f}, {0, 0.03f}}, 14), translate({0, 0.1f, 0}));
    // This box covers only z from 0 to 0.016, which is what gives the otherwise round can a front.
    m.add(box({-0.008f, 0.12f, 0.0f}, {0.008f, 0.135f, 0.016f}));
    return centred(m);
}

Mesh gascan() {
    Mesh m = cube({0.17f, 0.34f, 0.35f});
    for (float s : {-1.0f, 1.0f}) {
        // The bars span x = 0.081 to 0.091 while the wall is at 0.085, so they stand 6 mm proud
        // and never share a plane with it. Opposite pitches of 39 degrees cross them.
        m.add(cube({0.01f, 0.04f, 0.42f}), place({s * 0.086f, 0, 0}, 0, 39));  // pressed X on each side
        m.add(cube({0.01f, 0.04f, 0.42f}), place({s * 0.086f, 0, 0}, 0, -39));
    }
    // The posts rise from the can's top, half of 0.34, to the underside of the handle bar. The
    // bar's ends at 0.112 are flush with the outer posts, 0.1 + 0.012.
    for (float z : {-0.1f, 0.0f, 0.1f}) m.add(box({-0.012f, 0.17f, z - 0.012f}, {0.012f, 0.21f, z + 0.012f}));
    m.add(box({-0.012f, 0.21f, -0.112f}, {0.012f, 0.23f, 0.112f}));       // handle bar
    // The foot is sunk 3 cm below the top so that the tilted end is hidden. The tip leans forward
    // to about y = 0.19, z = 0.18.
    m.add(cylinder(0.022f, 0.06f, 12), place({0, 0.14f, 0.15f}, 0, 35));  // spout
    return centred(m);
}

// A car battery with its two terminals on top.
Mesh battery() {
    Mesh m = cube({0.18f, 0.17f, 0.25f});
    // The lid is slightly larger than the case and its top is at 0.078 + 0.0075 = 0.0855, half a
    // millimetre above the case, which keeps the two faces from coinciding.
    m.add(cube({0.185f, 0.015f, 0.255f}), translate({0, 0.078f, 0}));
    for (float z : {-0.08f, 0.08f}) m.add(cone(0.012f, 0.009f, 0.025f, 10), translate({0.05f, 0.085f, z}));
    m.add(tube({{-0.05f, 0.085f, -0.06f}, {-0.05f, 0.12f, -0.04f}, {-0.05f, 0.12f, 0.04f}, {-0.05f, 0.085f, 0.06f}},
               0.005f, 6));
    return centred(m);
}

// A gear wheel turning about z.
Mesh cogwheel() {
    std::vector<glm::vec2> outline;
    const int teeth = 12;
    for (int i = 0; i < teeth * 4; ++i) {
        // Four points make one tooth, 7.5 degrees apart. The half step puts points 1 and 2 at
        // 11.25 and 18.75 degrees, so the first tooth is centred on 15 degrees and a gap is
        // centred on 0.
        float a = glm::radians(360.0f * (static_cast<float>(i) + 0.5f) / (teeth * 4));
        float r = (i % 4 == 1 || i % 4 == 2) ? 0.1f : 0.082f;
        outline.push_back({r * std::cos(a), r * std::sin(a)});
    }
    Mesh m = extrude(outline, 0.025f);
    // The hub runs from z = -0.02 to 0.02, 7.5 mm beyond each face of the wheel. Wheel and hub are
    // already symmetric about the origin, so the axis stays there without centring.
    m.add(cylinder(0.03f, 0.04f, 16), place({0, 0, -0.02f}, 0, 90));
    return m;
}

Mesh teddy() {
    Mesh m;
    m.add(sphere(1.0f, 16, 10), translate({0, 0.09f, 0}) * scale({0.075f, 0.09f, 0.065f}));  // body
    m.add(sphere(0.065f, 16, 10), translate({0, 0.22f, 0.01f}));                             // head
    m.add(sphere(0.028f, 10, 6), translate({0, 0.205f, 0.065f}));                            // muzzle
    for (float s : {-1.0f, 1.0f}) {
        m.add(sphere(0.024f, 10, 6), translate({s * 0.05f, 0.28f, 0.0f}) * scale({1, 1, 0.5f}));  // ears
        // Arms and legs are unit spheres scaled first, then turned, then moved; scaling after the
        // turn would skew them. The sign s mirrors the tilt, so the upper end of either arm leans
        // in to the body.
        m.add(sphere(1.0f, 10, 6),
              translate({s * 0.075f, 0.11f, 0.02f}) * rotateZ(s * 30.0f) * scale({0.025f, 0.05f, 0.025f}));
        // The turn of 70 degrees about x points the long axis forward and slightly up, which makes
        // the bear sit.
        m.add(sphere(1.0f, 10, 6),
              translate({s * 0.045f, 0.02f, 0.04f}) * rotateX(70.0f) * scale({0.028f, 0.05f, 0.028f}));
        m.add(sphere(0.008f, 6, 4), translate({s * 0.022f, 0.24f, 0.06f}));  // eyes
    }
    return centred(m);
}

Mesh melon() {
    Mesh m;
    m.add(sphere(1.0f, 20, 14), scale({0.13f, 0.12f, 0.17f}));
    return m;
}

Mesh plank() { return cube({0.15f, 0.025f, 1.2f}); }

// A joint of meat on the bone, bone end towards -z.
Mesh meat() {
    Mesh m = along(lathe(
        {{0, 0}, {0.04f, 0.01f}, {0.07f, 0.06f}, {0.075f, 0.1f}, {0.05f, 0.16f}, {0.02f, 0.19f}, {0, 0.19f}}, 14));
    // The bone runs from z = -0.06 to 0.01, ending inside the meat, and the two spheres at its
    // free end form the knuckle.
    m.add(along(cylinder(0.012f, 0.07f, 8)), translate({0, 0, -0.06f}));
    for (float x : {-0.012f, 0.012f}) m.add(sphere(0.015f, 8, 6), translate({x, 0, -0.06f}));
    return centred(m);
}

// A sack of bird seed tied at the neck.
Mesh birdSeed() {
    Mesh m = lathe({{0, 0},
                    {0.08f, 0},
                    {0.1f, 0.04f},
                    {0.1f, 0.12f},
                    {0.06f, 0.18f},
                    {0.025f, 0.2f},
                    {0.035f, 0.24f},
                    {0, 0.245f}},
                   14);
    m.add(tube(arc(0.027f, 0, 360, 12), 0.004f, 6, true), translate({0, 0.2f, 0}) * rotateX(90.0f));
    // Sack and cord are flattened together. Squashing the sack alone would leave the round cord
    // standing off its neck at front and back.
    return centred(Mesh().add(m, scale({1, 1, 0.75f})));
}

// Lies open on the ground (origin at the bottom centre).
Mesh bearTrap() {
    // The parts are built up from y = 0 and are not centred at the end. The chain sticks out at +x
    // only, so centring on the bounds would move the pan off the origin as well as sink the trap.
    Mesh m = cylinder(0.05f, 0.01f, 16);                    // pan
    m.add(box({-0.3f, 0, -0.02f}, {0.3f, 0.012f, 0.02f}));  // base bar
    for (float s : {-1.0f, 1.0f}) {
        // Each jaw is a half ring lying flat, teeth standing up on it.
        Mesh jaw = tube(arc(0.16f, -90, 90, 14), 0.008f, 6);
        // Read from the right: lay the half ring flat, turn it to the -x side for the second jaw,
        // then lift it. The two halves meet at z = 0.16 and -0.16.
        m.add(jaw, translate({0, 0.012f, 0}) * rotateY(s > 0 ? 0.0f : 180.0f) * rotateX(90.0f));
        for (int i = 0; i < 7; ++i) {
            // Seven teeth from -75 to 75 degrees follow the jaw's own radius, with x mirrored by
            // s. Stopping short of 90 keeps the teeth of the two jaws from landing on the same
            // spot.
            float a = glm::radians(-75.0f + 25.0f * static_cast<float>(i));
            glm::vec3 at(s * 0.16f * std::cos(a), 0.015f, 0.16f * std::sin(a));
            m.add(cone(0.008f, 0.0f, 0.03f, 6), translate(at));
        }
        // The sign is applied to the box's middle and not to its corners, so the first corner
        // stays the smaller one on both sides.
        m.add(box({s * 0.2f - 0.03f, 0, -0.015f}, {s * 0.2f + 0.03f, 0.03f, 0.015f}));       // spring housing
        m.add(box({s * 0.26f - 0.06f, 0.005f, -0.01f}, {s * 0.26f + 0.06f, 0.02f, 0.01f}));  // spring leaf
    }
    m.add(tube({{0.3f, 0.006f, 0}, {0.42f, 0.006f, 0.05f}, {0.5f, 0.006f, 0.0f}}, 0.004f, 6));  // chain stub
    return m;
}

Mesh remote() {
    Mesh m = cube({0.05f, 0.02f, 0.18f});
    // The keys reach from the case's top at y = 0.01 up to 0.014. The case, not the whole bounds,
    // is centred on the origin.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            m.add(cube({0.01f, 0.004f, 0.008f}), translate({-0.014f + 0.014f * col, 0.012f, -0.03f + 0.02f * row}));
    m.add(cylinder(0.008f, 0.004f, 10), translate({0, 0.01f, 0.065f}));
    return m;
}

Mesh book() {
    Mesh m = box({-0.075f, -0.02f, -0.105f}, {0.07f, 0.02f, 0.105f});  // pages, set in from the covers
    m.add(box({-0.078f, 0.02f, -0.11f}, {0.078f, 0.024f, 0.11f}));
    m.add(box({-0.078f, -0.024f, -0.11f}, {0.078f, -0.02f, 0.11f}));
    // The spine reaches x = -0.082 but the covers end at 0.078, so centring shifts the book 2 mm
    // towards +x.
    m.add(box({-0.082f, -0.024f, -0.11f}, {-0.075f, 0.024f, 0.11f}));  // spine
    return centred(m);
}

Mesh bottle() {
    Mesh m = lathe({{0, 0},
                    {0.036f, 0},
                    {0.038f, 0.01f},
                    {0.038f, 0.19f},
                    {0.03f, 0.22f},
                    {0.014f, 0.25f},
                    {0.013f, 0.29f},
                    {0.016f, 0.3f},
                    {0.016f, 0.31f},
                    {0, 0.31f}},
                   16);
    return centred(m);
}

Mesh vase() {
    // After the lip the profile turns back inwards and down to the axis at y = 0.3. The mouth is
    // thus a shallow funnel and the body below has no inside.
    Mesh m = lathe({{0, 0},
                    {0.05f, 0},
                    {0.06f, 0.02f},
                    {0.1f, 0.1f},
                    {0.11f, 0.16f},
                    {0.08f, 0.25f},
                    {0.045f, 0.3f},
                    {0.045f, 0.33f},
                    {0.065f, 0.36f},
                    {0.055f, 0.36f},
                    {0.035f, 0.33f},
                    {0, 0.3f}},
                   20);
    return centred(m);
}

Mesh baton() {
    Mesh m = along(lathe({{0, 0},
                          {0.02f, 0},
                          {0.022f, 0.01f},
                          {0.016f, 0.03f},
                          {0.016f, 0.18f},
                          {0.019f, 0.2f},
                          {0.018f, 0.55f},
                          {0.014f, 0.6f},
                          {0, 0.6f}},
                         12));
    return centred(m);
}

}  // namespace

// Pairs names with the functions themselves; none is called here. The functions are local to this
// source file, so a new item can be reached from outside only through a row in this table.
MeshRecipes itemMeshes() {
    return {
        {"key", key},
        {"padlock", padlock},
        {"hammer", hammer},
        {"screwdriver", screwdriver},
        {"shotgun", shotgun},
        {"crossbow", crossbow},
        {"dart", dart},
        {"pepper_spray", pepperSpray},
        {"gascan", gascan},
        {"battery", battery},
        {"cogwheel", cogwheel},
        {"teddy", teddy},
        {"melon", melon},
        {"plank", plank},
        {"meat", meat},
        {"bird_seed", birdSeed},
        {"bear_trap", bearTrap},
        {"remote", remote},
        {"book", book},
        {"bottle", bottle},
        {"vase", vase},
        {"baton", baton},
    };
}

}  // namespace ag
