// Interface sprites: joystick, buttons, panel and the action icons. All are
// white where opaque so the interface can tint them.
#include <algorithm>
#include <cmath>
#include <functional>

#include "Recipes.h"
#include "Shapes.h"

namespace ag {

namespace {

// Draws each interface sprite by working out, for each pixel centre, a signed distance to a shape
// (negative inside) and turning it into alpha through coverage(). The icon shapes are plain
// distance functions on a 128-pixel canvas with y down, and icon() passes them to sprite() for
// filling in white. The joystick, round button and panel run their own pixel loops, because they
// mix several alphas or colours. Shapes are combined by min to join, max to intersect and max with
// a negated distance to cut away, so the order of joins and cuts matters. uiTextures() ties the
// results to their texture names.
constexpr int kIcon = 128;

// Fills a sprite from a signed distance in pixels (pixel centres, y down).
Image sprite(int w, int h, const std::function<float(glm::vec2)>& sd, glm::vec3 colour = glm::vec3(1.0f),
             float alpha = 1.0f) {
    Image img(w, h);
    img.wraps = false;
    // Colour is written even where alpha is 0, so smoothing across an edge blends white with white
    // and not with black.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.at(x, y) = glm::vec4(colour, alpha * coverage(sd(glm::vec2(x + 0.5f, y + 0.5f))));
    return img;
}

// Pixel centres lie at 63.5 and 64.5 either side of 64, so shapes centred here come out
// symmetrical.
const glm::vec2 kMid(kIcon * 0.5f);

// Turns a filled shape into a band along its outline, halfWidth to each side. With halfWidth 3, a
// point 2 inside gives -1 (in the band) and one 5 outside gives 2 (beyond it).
float onion(float d, float halfWidth) { return std::fabs(d) - halfWidth; }

Image joystickBase() {
    Image img(kIcon, kIcon);
    img.wraps = false;
    for (int y = 0; y < kIcon; ++y)
        for (int x = 0; x < kIcon; ++x) {
            float d = sdCircle(glm::vec2(x + 0.5f, y + 0.5f), kMid, 56.0f);
            float ring = coverage(onion(d, 3.0f));
            float fill = coverage(d) * 0.18f;
            // The stronger alpha wins instead of the sum, so the rim stays at 0.9 where it
            // overlaps the faint fill.
            img.at(x, y) = glm::vec4(1.0f, 1.0f, 1.0f, std::max(ring * 0.9f, fill));
        }
    return img;
}

Image joystickKnob() {
    Image img(kIcon, kIcon);
    img.wraps = false;
    for (int y = 0; y < kIcon; ++y)
        for (int x = 0; x < kIcon; ++x) {
            glm::vec2 p(x + 0.5f, y + 0.5f);
            float d = sdCircle(p, kMid, 40.0f);
            // Brightness falls with distance from a point up and left of centre: 1.0 there, about
            // 0.73 at the far lower right rim, some 54 pixels away.
            float shade = 1.0f - 0.25f * glm::length(p - kMid - glm::vec2(-10, -10)) / 50.0f;
            img.at(x, y) = glm::vec4(glm::vec3(shade), 0.85f * coverage(d));
        }
    return img;
}

Image roundButton() {
    Image img(kIcon, kIcon);
    img.wraps = false;
    for (int y = 0; y < kIcon; ++y)
        for (int x = 0; x < kIcon; ++x) {
            float d = sdCircle(glm::vec2(x + 0.5f, y + 0.5f), kMid, 58.0f);
            // Shifting d by 2.5 puts the whole 5-pixel band inside the outline, from radius 53 to
            // 58, so the rim doesn't enlarge the button.
            float a = std::max(coverage(onion(d + 2.5f, 2.5f)), coverage(d) * 0.55f);
            img.at(x, y) = glm::vec4(1.0f, 1.0f, 1.0f, a);
        }
    return img;
}

Image panel() {
    Image img(kIcon, kIcon);
    img.wraps = false;
    for (int y = 0; y < kIcon; ++y)
        for (int x = 0; x < kIcon; ++x) {
            float d = sdRoundBox(glm::vec2(x + 0.5f, y + 0.5f), kMid, glm::vec2(62.0f), 16.0f);
            float border = coverage(onion(d + 1.5f, 1.5f));
            glm::vec3 c = glm::mix(glm::vec3(0.05f, 0.045f, 0.04f), glm::vec3(0.42f, 0.36f, 0.28f), border);
            // The border is both lighter and more opaque than the middle, and coverage(d) still
            // trims the two to the rounded outline.
            img.at(x, y) = glm::vec4(c, coverage(d) * glm::mix(0.78f, 0.95f, border));
        }
    return img;
}

float hand(glm::vec2 p) {
    float d = sdRoundBox(p, {64, 80}, {24, 26}, 10);
    const float tips[4][2] = {{44, 30}, {57, 22}, {70, 22}, {83, 30}};
    // Fingers start at y 66, inside the palm, so no seam shows. They stand 13 apart with radius
    // 6.5, so neighbours just touch; a larger radius would merge them.
    for (auto& t : tips) d = std::min(d, sdCapsule(p, {t[0], 66}, {t[0], t[1]}, 6.5f));
    d = std::min(d, sdCapsule(p, {40, 88}, {24, 64}, 7.0f));  // thumb
    return d;
}

float dropArrow(glm::vec2 p) {
    float d = sdCapsule(p, {64, 18}, {64, 80}, 8);
    d = std::min(d, sdCapsule(p, {64, 86}, {38, 60}, 8));
    d = std::min(d, sdCapsule(p, {64, 86}, {90, 60}, 8));
    // The ledge's top edge is at y 104 and the arrowhead's lowest point at 94, which keeps 10
    // pixels clear between them.
    return std::min(d, sdCapsule(p, {28, 110}, {100, 110}, 6));
}

float crouch(glm::vec2 p) {
    float d = sdCircle(p, {58, 26}, 12);
    d = std::min(d, sdCapsule(p, {62, 44}, {74, 76}, 10));    // bent back
    d = std::min(d, sdCapsule(p, {74, 78}, {52, 88}, 8.5f));  // thigh
    // Limbs share end points, so moving the knee at (52, 88) or the ankle at (66, 112) means
    // changing both capsules that meet there.
    d = std::min(d, sdCapsule(p, {52, 88}, {66, 112}, 8));    // shin
    d = std::min(d, sdCapsule(p, {66, 112}, {84, 112}, 5));   // foot
    d = std::min(d, sdCapsule(p, {62, 50}, {46, 72}, 6));     // arm
    return d;
}

float hideEye(glm::vec2 p) {
    // An eye (two overlapping circles) with its pupil, struck through.
    float lid = std::max(sdCircle(p, {64, 110}, 70), sdCircle(p, {64, 18}, 70));
    float d = onion(lid, 4.0f);
    d = std::min(d, sdCircle(p, {64, 64}, 13));
    float slash = sdCapsule(p, {26, 100}, {102, 28}, 6);
    float gap = sdCapsule(p, {26, 100}, {102, 28}, 12);
    // The wider capsule is cut from the eye before the slash is added, leaving 6 clear pixels
    // along each side. Cutting last would erase the slash too.
    return std::min(std::max(d, -gap), slash);
}

float openEye(glm::vec2 p) {
    // The same eye, open: leave the hiding place.
    float lid = std::max(sdCircle(p, {64, 110}, 70), sdCircle(p, {64, 18}, 70));
    return std::min(onion(lid, 4.0f), sdCircle(p, {64, 64}, 15));
}

float pause(glm::vec2 p) {
    return std::min(sdRoundBox(p, {46, 64}, {11, 38}, 4), sdRoundBox(p, {82, 64}, {11, 38}, 4));
}

float crosshair(glm::vec2 p) {
    float d = onion(sdCircle(p, kMid, 34), 4.5f);
    d = std::min(d, sdCircle(p, kMid, 6));
    d = std::min(d, sdCapsule(p, {64, 10}, {64, 36}, 4.5f));
    d = std::min(d, sdCapsule(p, {64, 92}, {64, 118}, 4.5f));
    d = std::min(d, sdCapsule(p, {10, 64}, {36, 64}, 4.5f));
    return std::min(d, sdCapsule(p, {92, 64}, {118, 64}, 4.5f));
}

// The menu's achievement badges: one picture per way out or feat.
float badgeDoor(glm::vec2 p) {
    float d = onion(sdRoundBox(p, {64, 66}, {26, 44}, 4), 5);
    // The knob spans x 72 to 84, just short of the frame's inner edge at 85.
    return std::min(d, sdCircle(p, {78, 70}, 6));
}

float badgeCar(glm::vec2 p) {
    float d = sdRoundBox(p, {64, 76}, {48, 15}, 8);
    d = std::min(d, sdRoundBox(p, {60, 54}, {26, 14}, 9));
    const float wheels = std::min(sdCircle(p, {36, 94}, 13), sdCircle(p, {92, 94}, 13));
    // Subtracting 4 grows the wheels from radius 13 to 17 for the cut-out; the real wheels are
    // then added back, with a 4-pixel gap round them.
    return std::min(std::max(d, -(wheels - 4)), wheels);
}

float badgePipe(glm::vec2 p) {
    float d = sdCapsule(p, {18, 44}, {84, 44}, 12);
    // Both runs end at (84, 44) with equal radius, which makes a rounded elbow.
    d = std::min(d, sdCapsule(p, {84, 44}, {84, 110}, 12));
    d = std::min(d, sdRoundBox(p, {30, 44}, {5, 18}, 2));
    return std::min(d, sdRoundBox(p, {84, 98}, {18, 5}, 2));
}

float badgeRobot(glm::vec2 p) {
    float head = sdRoundBox(p, {64, 48}, {28, 20}, 6);
    const float eyes = std::min(sdCircle(p, {52, 46}, 6), sdCircle(p, {76, 46}, 6));
    // The eyes are holes in the head alone, so they must be cut before the other parts are joined
    // on.
    float d = std::max(head, -eyes);
    d = std::min(d, sdCapsule(p, {64, 28}, {64, 14}, 3));
    d = std::min(d, sdCircle(p, {64, 12}, 6));
    return std::min(d, sdRoundBox(p, {64, 94}, {22, 20}, 5));
}

float crown(glm::vec2 p) {
    float d = sdRoundBox(p, {64, 92}, {40, 9}, 3);
    const float peaks[][2] = {{24, 40}, {44, 62}, {64, 30}, {84, 62}, {104, 40}};
    // Five points give four strokes; the 5 here has to follow the length of peaks.
    for (int i = 0; i + 1 < 5; ++i)
        d = std::min(d, sdCapsule(p, {peaks[i][0], peaks[i][1]}, {peaks[i + 1][0], peaks[i + 1][1]}, 5));
    d = std::min(d, sdCapsule(p, {24, 40}, {26, 86}, 5));
    return std::min(d, sdCapsule(p, {104, 40}, {102, 86}, 5));
}

float crownJewelled(glm::vec2 p) {
    float d = crown(p);
    // Each jewel sits 6 pixels above its peak: 24 over the middle one at 30, 34 over the outer
    // ones at 40. The comparison with 64 is exact because x comes straight from the list.
    for (float x : {24.0f, 64.0f, 104.0f}) d = std::min(d, sdCircle(p, {x, x == 64 ? 24.0f : 34.0f}, 8));
    return std::min(d, sdCircle(p, {64, 112}, 7));
}

float badgeShield(glm::vec2 p) {
    float d = sdRoundBox(p, {64, 50}, {36, 30}, 10);
    d = std::min(d, sdCapsule(p, {34, 70}, {64, 112}, 6));
    d = std::min(d, sdCapsule(p, {94, 70}, {64, 112}, 6));
    d = std::min(d, std::max(sdCircle(p, {64, 60}, 44), -sdCircle(p, {64, 4}, 40)));
    // The plus sign is cut last, since a part joined afterwards could fill it in again.
    return std::max(d, -std::min(sdCapsule(p, {64, 36}, {64, 84}, 5), sdCapsule(p, {44, 56}, {84, 56}, 5)));
}

float badgeHeart(glm::vec2 p) {
    // The lobes' centres are 36 apart and their radii add up to 44, so they overlap and leave no
    // gap at the middle.
    float d = std::min(sdCircle(p, {46, 50}, 22), sdCircle(p, {82, 50}, 22));
    d = std::min(d, sdCapsule(p, {30, 62}, {64, 104}, 8));
    d = std::min(d, sdCapsule(p, {98, 62}, {64, 104}, 8));
    return std::min(d, sdRoundBox(p, {64, 68}, {26, 16}, 6));
}

// A bear trap's open jaws: two half rings with their teeth, and the pan.
float bearTrap(glm::vec2 p) {
    float d = onion(sdCircle(p, kMid, 44.0f), 5.0f);
    for (int i = 0; i < 12; ++i) {
        // Angles are in radians: 15 degrees, then steps of 30. The half-step start keeps the teeth
        // off the horizontal bar drawn below.
        float a = 0.2618f + 0.5236f * static_cast<float>(i);
        glm::vec2 dir(std::cos(a), std::sin(a));
        // Teeth begin at radius 42, within the ring's band of 39 to 49, and point inwards,
        // stopping well short of the pan.
        d = std::min(d, sdCapsule(p, kMid + dir * 42.0f, kMid + dir * 28.0f, 3.5f));
    }
    d = std::min(d, sdCircle(p, kMid, 12.0f));
    return std::min(d, sdCapsule(p, {10, 64}, {118, 64}, 4.0f));
}

// The ring that fills round a hold button.
float ring(glm::vec2 p) { return onion(sdCircle(p, kMid, 57.0f), 6.0f); }

Image icon(float (*shape)(glm::vec2)) { return sprite(kIcon, kIcon, shape); }

}  // namespace

// Entries hold functions, so building the list draws nothing; an image is made when its entry is
// called.
TextureRecipes uiTextures() {
    return {
        {"ui_joystick_base", joystickBase},
        {"ui_joystick_knob", joystickKnob},
        {"ui_button_round", roundButton},
        {"ui_button",
         [] { return sprite(128, 64, [](glm::vec2 p) {
                  // Centre and half-size are fitted to the 128 by 64 canvas given above, so they
                  // must change together. icon() can't serve here as it is always square.
                  return sdRoundBox(p, {64, 32}, {62, 30}, 14);
              }); }},
        {"ui_panel", panel},
        {"ui_white", [] { return Image(8, 8, glm::vec4(1.0f)); }},
        {"icon_hand", [] { return icon(hand); }},
        {"icon_drop", [] { return icon(dropArrow); }},
        {"icon_crouch", [] { return icon(crouch); }},
        {"icon_hide", [] { return icon(hideEye); }},
        {"icon_unhide", [] { return icon(openEye); }},
        {"icon_pause", [] { return icon(pause); }},
        {"icon_fire", [] { return icon(crosshair); }},
        {"icon_trap", [] { return icon(bearTrap); }},
        {"ui_ring", [] { return icon(ring); }},
        {"badge_door", [] { return icon(badgeDoor); }},
        {"badge_car", [] { return icon(badgeCar); }},
        {"badge_pipe", [] { return icon(badgePipe); }},
        {"badge_robot", [] { return icon(badgeRobot); }},
        {"badge_both", [] { return icon(crown); }},
        {"badge_both_plus", [] { return icon(crownJewelled); }},
        {"badge_unseen", [] { return icon(hideEye); }},
        {"badge_no_ko", [] { return icon(badgeShield); }},
        {"badge_no_death", [] { return icon(badgeHeart); }},
    };
}

}  // namespace ag
