// The people: Orvella, Grandpa, the ghost girl, the player's own arm and the
// player's body that falls when they die.
//
// Each person is a body plus parts to hang on it as child objects, so they can
// be animated by turning the parts. Every part's origin is its joint, and each
// limb hangs down -y from it. Where the joints sit on the body (metres, the
// body's origin being the floor between the feet) is in kOrvella / kGrandpa below
// and in the README.
#include <cmath>

#include "Recipes.h"

namespace ag {

namespace {

struct Rig {
    float hipX, hipY;
    float shoulderX, shoulderY;
    float neckY;
};
constexpr Rig kOrvella{0.09f, 0.92f, 0.21f, 1.47f, 1.58f};
constexpr Rig kGrandpa{0.1f, 0.88f, 0.23f, 1.42f, 1.52f};

// Round in plan but flattened front to back, like a body.
Mesh torso(const std::vector<glm::vec2>& profile, float depth) {
    return Mesh().add(lathe(profile, 20), scale({1, 1, depth}));
}

Mesh orvellaBody() {
    const Rig& r = kOrvella;
    // A long dark dress: flared skirt to mid-shin, fitted bodice, high collar.
    Mesh m = torso({{0.0f, 0.38f},
                    {0.36f, 0.38f},
                    {0.34f, 0.45f},
                    {0.27f, 0.7f},
                    {0.2f, 0.92f},
                    {0.16f, 1.02f},
                    {0.17f, 1.15f},
                    {0.19f, 1.26f},
                    {0.18f, 1.38f},
                    {0.15f, 1.47f},
                    {0.08f, 1.52f},
                    {0.06f, 1.56f},
                    {0.055f, r.neckY},
                    {0.0f, r.neckY}},
                   0.78f);
    // A shawl round the shoulders and an apron over the skirt.
    m.add(torso({{0.2f, 1.3f}, {0.22f, 1.36f}, {0.2f, 1.45f}, {0.12f, 1.5f}, {0.07f, 1.52f}}, 0.82f));
    m.add(box({-0.16f, -0.54f, 0.0f}, {0.16f, 0.0f, 0.012f}), place({0, 1.02f, 0.14f}, 0, -17));
    for (int i = 0; i < 4; ++i) m.add(sphere(0.01f, 6, 4), translate({0, 1.1f + 0.09f * static_cast<float>(i), 0.15f}));
    return m;
}

Mesh orvellaHead() {
    Mesh m;
    m.add(sphere(1.0f, 18, 12), translate({0, 0.13f, 0.01f}) * scale({0.088f, 0.115f, 0.1f}));  // skull
    m.add(sphere(0.058f, 12, 8), translate({0, 0.065f, 0.035f}));                               // jaw
    m.add(cone(0.022f, 0.004f, 0.05f, 8), place({0, 0.125f, 0.095f}, 0, 70));                   // long nose
    for (float s : {-1.0f, 1.0f}) {
        m.add(sphere(0.014f, 8, 6), translate({s * 0.034f, 0.15f, 0.088f}));  // eyes
        m.add(box({-0.018f, -0.004f, -0.006f}, {0.018f, 0.004f, 0.006f}),
              place({s * 0.035f, 0.172f, 0.095f}, 0, 0, s * -12.0f));                                     // brows
        m.add(sphere(1.0f, 8, 6), translate({s * 0.088f, 0.13f, 0.0f}) * scale({0.012f, 0.03f, 0.02f}));  // ears
    }
    // Grey hair drawn back over the top into a bun.
    m.add(sphere(1.0f, 18, 12), translate({0, 0.17f, -0.02f}) * scale({0.095f, 0.1f, 0.1f}));
    m.add(sphere(0.05f, 12, 8), translate({0, 0.24f, -0.09f}));
    return m;
}

// An arm hanging from the shoulder: sleeve, bony forearm, long-fingered hand.
Mesh arm(float sleeveRadius, float length, float handLength) {
    float elbow = -length * 0.5f, wrist = -length + handLength;
    Mesh m = lathe({{0.0f, elbow - 0.02f},
                    {sleeveRadius * 0.9f, elbow},
                    {sleeveRadius, -0.06f},
                    {sleeveRadius * 0.85f, 0.0f},
                    {0.0f, 0.03f}},
                   12);
    m.add(limb({0, elbow, 0}, {0, wrist, 0.01f}, sleeveRadius * 0.7f, sleeveRadius * 0.5f));
    m.add(sphere(1.0f, 10, 8),
          translate({0, wrist - handLength * 0.35f, 0.01f}) * scale({0.02f, handLength * 0.45f, 0.04f}));
    for (int i = 0; i < 4; ++i) {
        float z = -0.018f + 0.012f * static_cast<float>(i);
        m.add(limb({0, wrist - handLength * 0.6f, z + 0.01f}, {0.008f, -length, z + 0.014f}, 0.007f, 0.005f, 6));
    }
    m.add(limb({0, wrist - 0.02f, 0.035f}, {0.01f, wrist - handLength * 0.6f, 0.05f}, 0.008f, 0.006f, 6));  // thumb
    return m;
}

// A leg hanging from the hip, ending in a shoe that points +z.
Mesh leg(float length, float thigh, float shin, float shoeLength) {
    float knee = -length * 0.5f, ankle = -length + 0.06f;
    Mesh m = limb({0, 0, 0}, {0, knee, 0.005f}, thigh, shin * 1.05f);
    m.add(limb({0, knee, 0.005f}, {0, ankle, 0}, shin, shin * 0.7f));
    m.add(box({-0.045f, -length, -0.04f}, {0.045f, ankle + 0.01f, shoeLength - 0.04f}));
    m.add(cylinder(0.045f, 0.06f, 10), translate({0, -length, shoeLength - 0.045f}) * scale({1, 1, 0.6f}));
    return m;
}

Mesh grandpaBody() {
    const Rig& r = kGrandpa;
    // Trousers to the hips, a round belly under a cardigan, stooped shoulders.
    Mesh m = torso({{0.0f, 0.78f},
                    {0.17f, 0.78f},
                    {0.18f, 0.95f},
                    {0.2f, 1.0f},
                    {0.23f, 1.12f},
                    {0.22f, 1.25f},
                    {0.2f, 1.36f},
                    {0.16f, 1.43f},
                    {0.08f, 1.47f},
                    {0.06f, r.neckY},
                    {0.0f, r.neckY}},
                   0.85f);
    m.add(cylinder(0.185f, 0.04f, 20), translate({0, 0.95f, 0}) * scale({1, 1, 0.85f}));  // belt
    // Braces following the front of the belly.
    const glm::vec2 front[] = {{0.98f, 0.194f}, {1.12f, 0.23f}, {1.25f, 0.22f}, {1.36f, 0.2f}, {1.42f, 0.165f}};
    for (float s : {-1.0f, 1.0f}) {
        std::vector<glm::vec3> path;
        for (glm::vec2 f : front) path.push_back({s * 0.09f, f.x, 0.85f * std::sqrt(f.y * f.y - 0.0081f) + 0.006f});
        m.add(tube(path, 0.012f, 6));
    }
    for (float s : {-1.0f, 1.0f})
        m.add(limb({s * 0.09f, 0.9f, 0}, {s * 0.1f, r.hipY - 0.08f, 0}, 0.09f, 0.09f));  // seat of the trousers
    return m;
}

// Blind (after the pepper spray) his eyes are swollen shut under puffy lids.
Mesh grandpaHead(bool blind) {
    Mesh m;
    m.add(sphere(1.0f, 18, 12), translate({0, 0.13f, 0.01f}) * scale({0.095f, 0.12f, 0.105f}));  // bald skull
    m.add(sphere(0.065f, 12, 8), translate({0, 0.06f, 0.035f}));                                 // heavy jaw
    m.add(sphere(1.0f, 10, 8), translate({0, 0.11f, 0.11f}) * scale({0.022f, 0.03f, 0.028f}));   // bulbous nose
    m.add(box({-0.04f, 0.075f, 0.088f}, {0.04f, 0.09f, 0.11f}));                                 // moustache
    for (float s : {-1.0f, 1.0f}) {
        if (blind)
            m.add(sphere(1.0f, 10, 6), translate({s * 0.036f, 0.148f, 0.094f}) * scale({0.024f, 0.014f, 0.016f}));
        else
            m.add(sphere(0.013f, 8, 6), translate({s * 0.036f, 0.15f, 0.093f}));
        m.add(box({-0.022f, -0.007f, -0.008f}, {0.022f, 0.007f, 0.008f}),
              place({s * 0.038f, 0.172f, 0.098f}, 0, 0, s * 8.0f));  // bushy brows
        m.add(sphere(1.0f, 8, 6), translate({s * 0.096f, 0.13f, 0.0f}) * scale({0.014f, 0.035f, 0.024f}));
    }
    // A fringe of white hair round the back of the head.
    m.add(tube(arc(0.1f, -20, 200, 14), 0.022f, 8),
          translate({0, 0.13f, 0.0f}) * rotateX(90.0f) * scale({1.0f, -1.0f, 1.0f}));
    return m;
}

// Grandpa's walking cane, held by its crook: the grip is at the origin, the
// crook curls forward (+z) over the hand and the shaft hangs 0.85 m down -y.
Mesh cane() {
    std::vector<glm::vec3> path{{0, -0.85f, 0}, {0, -0.3f, 0}};
    for (glm::vec3 p : arc(0.05f, 180, 0, 10)) path.push_back({0, p.y, 0.05f + p.x});
    Mesh m = tube(path, 0.013f, 8);
    m.add(cylinder(0.016f, 0.03f, 8), translate({0, -0.87f, 0}));  // rubber tip
    return m;
}

Mesh ghostGirl() {
    // A small girl in a long nightgown, her hair hanging over her face.
    Mesh m = torso({{0.0f, 0.0f},
                    {0.26f, 0.0f},
                    {0.23f, 0.2f},
                    {0.17f, 0.55f},
                    {0.14f, 0.8f},
                    {0.13f, 0.92f},
                    {0.07f, 0.97f},
                    {0.04f, 1.0f},
                    {0.0f, 1.0f}},
                   0.8f);
    m.add(sphere(1.0f, 16, 10), translate({0, 1.09f, 0}) * scale({0.075f, 0.09f, 0.085f}));
    m.add(sphere(1.0f, 16, 10), translate({0, 1.0f, -0.04f}) * scale({0.09f, 0.2f, 0.07f}));  // hair down the back
    for (float x : {-0.035f, 0.0f, 0.035f})
        m.add(box({x - 0.02f, 0.95f, 0.07f}, {x + 0.02f, 1.16f, 0.09f}));  // over the face
    for (float s : {-1.0f, 1.0f}) {
        m.add(limb({s * 0.14f, 0.9f, 0}, {s * 0.17f, 0.6f, 0.02f}, 0.04f, 0.035f));
        m.add(limb({s * 0.17f, 0.58f, 0.02f}, {s * 0.17f, 0.5f, 0.03f}, 0.018f, 0.014f, 6));
    }
    return m;
}

// The player's right forearm and hand seen in first person. The hand closes
// round the origin (where a held item goes) and the arm runs back along -z.
Mesh playerArm() {
    Mesh m = limb({0.02f, -0.03f, -0.06f}, {0.05f, -0.08f, -0.38f}, 0.03f, 0.038f);
    m.add(limb({0.045f, -0.07f, -0.26f}, {0.065f, -0.1f, -0.5f}, 0.048f, 0.055f));                     // sleeve
    m.add(sphere(1.0f, 12, 8), translate({0.03f, -0.005f, -0.03f}) * scale({0.025f, 0.05f, 0.045f}));  // palm
    for (int i = 0; i < 4; ++i) {
        float y = 0.03f - 0.02f * static_cast<float>(i);
        std::vector<glm::vec3> curl;
        for (int k = 0; k <= 5; ++k) {
            float a = glm::radians(-40.0f + 45.0f * static_cast<float>(k));
            curl.push_back({0.028f * std::cos(a), y, 0.028f * std::sin(a) - 0.01f});
        }
        m.add(tube(curl, 0.009f, 6));
    }
    m.add(limb({0.015f, 0.03f, -0.04f}, {-0.015f, 0.045f, 0.0f}, 0.011f, 0.009f, 6));  // thumb over the top
    return m;
}

// The player's fallen body, one piece per physics part. The torso stands on
// its hip line (its origin), the head on the neck at the torso's top; arms
// (0.66 m) hang from the shoulders, 0.2 m out and 0.5 m up the torso, and
// legs (0.9 m) from the hips, 0.1 m out.
constexpr float kPlayerTorso = 0.58f;

Mesh playerTorso() {
    // A plain jacket over trousers' waistband, a little wider at the chest.
    Mesh m = torso({{0.0f, -0.04f},
                    {0.15f, -0.04f},
                    {0.16f, 0.1f},
                    {0.17f, 0.3f},
                    {0.19f, 0.45f},
                    {0.17f, 0.53f},
                    {0.08f, kPlayerTorso},
                    {0.0f, kPlayerTorso}},
                   0.62f);
    m.add(limb({0, kPlayerTorso - 0.03f, 0}, {0, kPlayerTorso + 0.05f, 0.01f}, 0.05f, 0.045f));  // neck
    return m;
}

Mesh playerHead() {
    Mesh m;
    m.add(sphere(1.0f, 16, 10), translate({0, 0.12f, 0}) * scale({0.085f, 0.105f, 0.095f}));
    m.add(sphere(1.0f, 14, 8), translate({0, 0.16f, -0.015f}) * scale({0.09f, 0.08f, 0.09f}));  // short hair
    return m;
}

}  // namespace

MeshRecipes characterMeshes() {
    return {
        {"orvella_body", orvellaBody},
        {"orvella_head", orvellaHead},
        {"orvella_arm", [] { return arm(0.05f, 0.7f, 0.17f); }},
        {"orvella_leg", [] { return leg(kOrvella.hipY, 0.075f, 0.055f, 0.22f); }},
        {"grandpa_body", grandpaBody},
        {"grandpa_head", [] { return grandpaHead(false); }},
        {"grandpa_head_blind", [] { return grandpaHead(true); }},
        {"grandpa_arm", [] { return arm(0.06f, 0.68f, 0.16f); }},
        {"grandpa_leg", [] { return leg(kGrandpa.hipY, 0.085f, 0.07f, 0.26f); }},
        {"grandpa_cane", cane},
        {"ghost_girl", ghostGirl},
        {"player_arm", playerArm},
        {"player_torso", playerTorso},
        {"player_head", playerHead},
        {"player_limb_arm", [] { return arm(0.055f, 0.66f, 0.16f); }},
        {"player_limb_leg", [] { return leg(0.9f, 0.085f, 0.065f, 0.27f); }},
    };
}

}  // namespace ag
