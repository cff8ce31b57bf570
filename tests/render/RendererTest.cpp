// Draws scenes made in code and checks the pictures.
#include <cmath>

#include "GlFixture.h"
#include "SceneKit.h"
#include "engine/render/GlUtil.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace orv::test {
namespace {

// A floor, a box by a lamp, a box in a flashlight's cone, and one far in the fog.
struct FoggyRoom {
    // Members are built in the order they are declared, so kit has to stay above settings, which
    // the constructor binds from kit.scene.
    SceneKit kit;
    Camera* camera;
    SceneObject *litBox, *spotBox, *farBox;
    Light *lamp, *flashlight;
    // A reference into the scene's settings: a test that writes room.settings.fog changes what the
    // next frame is drawn with.
    RenderSettings& settings;
    // Serves as the setting and as the expected pixel colour, so the checks compare with the same
    // numbers the scene was given.
    static constexpr vec3 fog{0.25f, 0.28f, 0.32f};

    explicit FoggyRoom(World& w) : kit(w), settings(RenderSettings::of(kit.scene)) {
        settings.fog = true;
        settings.fogColor = vec4(fog, 1);
        // From the camera at z -6 the near faces lie 5.25 ahead for litBox (z -0.75), 7.5 for
        // spotBox (z 1.5) and 44 for farBox (z 38). The first two are early in the 4 to 25 stretch
        // of fog and the last is well past its end; the tests rely on this, so keep it when moving
        // a box or the camera.
        settings.fogStartDistance = 4;
        settings.fogEndDistance = 25;
        settings.ambientLight = vec4(0.06f, 0.06f, 0.07f, 1);
        settings.lightmapsEnabled = false;
        kit.plainPost();
        camera = kit.camera({0, 1.5f, -6});
        kit.mesh("Floor", "Plane", {0, 0, 20}, {3, 1, 6}, material(vec4(0.5f, 0.5f, 0.5f, 1)), true);
        litBox = kit.box("LitBox", {1.5f, 0.75f, 0}, vec3(1.5f), material(vec4(0.7f, 0.7f, 0.7f, 1)));
        lamp = kit.light(LightType::Point, {1.5f, 1, -2}, vec3(0), {1, 0.9f, 0.8f}, 1.2f, 6);
        spotBox = kit.box("SpotBox", {-2.5f, 1, 2}, vec3(1), material(vec4(0.7f, 0.7f, 0.7f, 1)));
        // Left unturned, it shines along +z onto spotBox's face, 4.5 ahead. The middle of litBox's
        // face is about 60 degrees off that axis, outside the 25 degree cone, so changes seen
        // there come from the lamp.
        flashlight = kit.light(LightType::Spot, {-2.5f, 1, -3}, vec3(0), {1, 1, 1}, 1, 15, 25);
        farBox = kit.box("FarBox", {0, 1.5f, 40}, vec3(4), material(vec4(0.9f, 0.2f, 0.2f, 1)));
    }
    // The pixel of the middle of the face the camera sees.
    vec2 faceOf(SceneObject* box) const {
        // The camera looks along +z, so the face it sees is the one with the lower z: for litBox 0
        // - 1.5 / 2 = -0.75. This holds for unrotated cubes whose side is one before scaling.
        vec3 p = box->position() - vec3(0, 0, box->localScale().z * 0.5f);
        return vec2(camera->worldToScreenPoint(p));
    }
};

TEST_F(GlTest, LitBoxesInFogShowTheirLightsAndFadeIntoTheFog) {
    FoggyRoom room(*world);
    Pixels p = frame();
    ASSERT_TRUE(gl::checkErrors("test frame"));
    ASSERT_EQ(p.width, size.x);
    savePng(p, picture("foggy_room"));

    // Not a blank frame: the brightness varies across the picture.
    double sum = 0, sum2 = 0;
    for (int i = 0; i < p.width * p.height; ++i) {
        // The pixels are four bytes each, and the colour is brought to 0..1 so that the thresholds
        // below are in the same units.
        float l = luma(vec3(p.rgba[i * 4], p.rgba[i * 4 + 1], p.rgba[i * 4 + 2]) / 255.0f);
        sum += l, sum2 += l * l;
    }
    // The standard deviation, as the root of the mean square less the squared mean. Half the
    // pixels at 0.2 and half at 0.4 give sqrt(0.1 - 0.09) = 0.1, while a picture of one flat
    // colour gives 0.
    const double n = p.width * p.height, deviation = std::sqrt(sum2 / n - (sum / n) * (sum / n));
    EXPECT_GT(deviation, 0.05);

    const vec3 lit = rgb(p, room.faceOf(room.litBox)), far = rgb(p, room.faceOf(room.farBox));
    EXPECT_GT(luma(lit), luma(far) + 0.2f) << "the lamp-lit box is brighter than the fogged distance";
    EXPECT_LT(glm::length(far - FoggyRoom::fog), 3.0f / 255) << "beyond the fog's end only fog is seen";

    // Along the floor, away from the lights, the colour comes closer to the fog's with distance.
    room.lamp->setEnabled(false);
    // With both lights out, distance is what sets the floor points apart; a lit patch could
    // otherwise break the steady approach to the fog's colour.
    room.flashlight->setEnabled(false);
    Pixels unlit = frame();
    // Larger than any distance between two colours, so the first point passes and just sets the
    // mark for the second.
    float previous = 1e9f;
    // These points are 4, 12, 20 and 36 ahead of the camera, against a fog from 4 to 25. The check
    // is a strict less-than, so only one point may lie past the fog's end: two of them would both
    // show plain fog and tie.
    for (float z : {-2.0f, 6.0f, 14.0f, 30.0f}) {
        vec3 c = rgb(unlit, vec2(room.camera->worldToScreenPoint({-0.5f, 0, z})));
        float toFog = glm::length(c - FoggyRoom::fog);
        EXPECT_LT(toFog, previous) << "floor at z " << z;
        previous = toFog;
    }
}

TEST_F(GlTest, SpotAndPointLightsLightOnlyWhatTheyReach) {
    FoggyRoom room(*world);
    Pixels on = frame();
    // Both lights go off together, so one pair of pictures serves both boxes: each face is
    // compared with itself, which cancels its ambient light and fog.
    room.flashlight->setEnabled(false);
    room.lamp->setEnabled(false);
    Pixels off = frame();
    EXPECT_GT(luma(rgb(on, room.faceOf(room.spotBox))), luma(rgb(off, room.faceOf(room.spotBox))) + 0.15f);
    EXPECT_GT(luma(rgb(on, room.faceOf(room.litBox))), luma(rgb(off, room.faceOf(room.litBox))) + 0.15f);

    // Out of range, a point light adds nothing.
    room.lamp->setEnabled(true);
    // The middle of litBox's face is about 1.27 from the lamp (1.25 in z, 0.25 in y), so a range
    // of 0.5 falls short of it. The picture must then match the one with the lamp off.
    room.lamp->range = 0.5f;
    Pixels outOfRange = frame();
    EXPECT_NEAR(luma(rgb(outOfRange, room.faceOf(room.litBox))), luma(rgb(off, room.faceOf(room.litBox))), 2.0f / 255);
}

TEST_F(GlTest, LightmapTintAndFogFollowTheSettingsAtRunTime) {
    FoggyRoom room(*world);
    // With the real-time lights out, lightmapsEnabled is the one thing that differs between the
    // two pictures below, so the gain in brightness comes from it.
    room.lamp->setEnabled(false);
    room.flashlight->setEnabled(false);
    room.settings.lightmapsEnabled = true;
    room.settings.lightmapIntensity = 0.5f;
    Pixels baked = frame();
    room.settings.lightmapsEnabled = false;  // the flashlight mode
    Pixels unbaked = frame();
    const vec2 at = room.faceOf(room.spotBox);
    EXPECT_GT(luma(rgb(baked, at)), luma(rgb(unbaked, at)) + 0.1f);

    // The far box is well past the fog's end, so its face shows the fog's colour until this is
    // switched off. A clear difference in the next picture shows that the setting is read again
    // after the scene has been drawn.
    room.settings.fog = false;
    Pixels clear = frame();
    EXPECT_GT(glm::length(rgb(clear, room.faceOf(room.farBox)) - FoggyRoom::fog), 0.2f);
}

// Flashlight mode erases the lightmaps: the lamps baked into them go dark
// with them, while a real-time light (the flashlight) still shines.
TEST_F(GlTest, BakedLightsShineOnlyWithTheLightmaps) {
    FoggyRoom room(*world);
    room.settings.lightmapIntensity = 0;  // only the lights themselves differ
    room.lamp->baked = true;
    struct Case {
        bool lightmaps;
        // What is expected of the baked lamp; the spot light is not baked and has to shine in both
        // cases.
        bool lampLit;
    } table[] = {{true, true}, {false, false}};
    // The reference picture for both cases. FoggyRoom leaves the lightmaps off and the intensity
    // is 0 here, so switching them on in the first case brings no tint that could pass for lamp
    // light.
    room.lamp->setEnabled(false);
    room.flashlight->setEnabled(false);
    Pixels dark = frame();
    room.lamp->setEnabled(true);
    room.flashlight->setEnabled(true);
    for (const Case& c : table) {
        SCOPED_TRACE(c.lightmaps ? "lightmaps on" : "lightmaps erased");
        room.settings.lightmapsEnabled = c.lightmaps;
        Pixels p = frame();
        // Taking the dark picture away leaves just what the lights add at that pixel. The
        // flashlight's cone misses litBox, so this difference measures the lamp.
        const float lamp = luma(rgb(p, room.faceOf(room.litBox))) - luma(rgb(dark, room.faceOf(room.litBox)));
        const float spot = luma(rgb(p, room.faceOf(room.spotBox))) - luma(rgb(dark, room.faceOf(room.spotBox)));
        if (c.lampLit)
            EXPECT_GT(lamp, 0.15f);
        else
            EXPECT_NEAR(lamp, 0, 2.0f / 255);
        EXPECT_GT(spot, 0.15f) << "the real-time spot light shines either way";
    }
}

TEST_F(GlTest, TheEnabledCameraOfHighestDepthRenders) {
    SceneKit kit(*world);
    kit.plainPost();
    Camera* low = kit.camera({0, 0, 0}, vec3(0), {0, 0, 1, 1});
    // Both cameras stand in the same place in an empty scene, so the clear colour tells which one
    // rendered: blue for low, green for high. Channels of 0 and 1 survive storage in bytes
    // exactly, which allows an exact comparison.
    Camera* high = kit.camera({0, 0, 0}, vec3(0), {0, 1, 0, 1});
    high->depth = 1;
    const vec2 middle = vec2(size) * 0.5f;
    EXPECT_EQ(rgb(frame(), middle), vec3(0, 1, 0));
    high->setEnabled(false);
    EXPECT_EQ(rgb(frame(), middle), vec3(0, 0, 1));
    // Here the object is switched off, where the line for high disabled the component; either way
    // the camera must drop out.
    low->object().setActive(false);
    EXPECT_EQ(rgb(frame(), middle), vec3(0, 0, 0)) << "no camera: black";
}

TEST_F(GlTest, StaticObjectsAreBatchedAndFollowChanges) {
    SceneKit kit(*world);
    kit.plainPost();
    kit.camera({3.5f, 3.5f, -12}, vec3(0), {0, 0, 0, 1});
    auto grey = material(vec4(0.6f, 0.6f, 0.6f, 1), "Unlit");
    std::vector<SceneObject*> boxes;  // all in one cell of the batcher
    // A grid of 20 by 20: i % 20 is the column and i / 20 the row. Centres run from 0.2 to 0.2 +
    // 19 * 0.35 = 6.85, so the boxes reach from 0.05 to 7 in x and y. A larger grid or one across
    // 0 could spill into another cell and change the counts below.
    for (int i = 0; i < 400; ++i)
        boxes.push_back(kit.box("Box", {0.2f + (i % 20) * 0.35f, 0.2f + (i / 20) * 0.35f, 1}, vec3(0.3f), grey, true));
    auto* renderer = world->service<Renderer>();
    ASSERT_NE(renderer, nullptr);
    frame();
    EXPECT_EQ(renderer->stats().staticBatches, 1);
    EXPECT_EQ(renderer->stats().drawCalls, 3) << "400 boxes, one material: a batch (depth, then colour) and the final pass";
    EXPECT_EQ(renderer->stats().triangles, 400 * 12);

    // Number 210 is column 10, row 10, centred on (3.7, 3.7, 1). It is close to the middle of the
    // picture, so its centre projects inside its own front face and not onto a neighbour.
    SceneObject* gone = boxes[210];
    const vec2 at = vec2(world->scene()->findComponent<Camera>()->worldToScreenPoint(gone->position()));
    EXPECT_NEAR(rgb(frame(), at).x, 0.6f, 0.01f);
    gone->setActive(false);
    Pixels without = frame();
    EXPECT_EQ(rgb(without, at), vec3(0)) << "a static object switched off leaves its batch";
    EXPECT_GE(renderer->stats().batchesRebuilt, 1);
    // The counters describe the latest frame, so a second frame without changes is needed to see
    // the rebuild count fall back to 0.
    frame();
    EXPECT_EQ(renderer->stats().batchesRebuilt, 0) << "nothing changed: nothing rebuilt";

    // From z 1 to z -99, which is 87 behind the camera at z -12. With the box switched off above,
    // that leaves 400 - 2 = 398 to draw.
    boxes[0]->setPosition(boxes[0]->position() - vec3(0, 0, 100));
    frame();
    EXPECT_EQ(renderer->stats().triangles, 398 * 12) << "moved behind the camera, into a batch of its own";
}

TEST_F(GlTest, WhatAWallHidesIsSkippedUntilItCanBeSeenAgain) {
    SceneKit kit(*world);
    kit.plainPost();
    Camera* cam = kit.camera({0, 0, -6});
    SceneObject* wall = kit.box("Wall", {0, 0, -2}, {8, 8, 0.2f}, material(vec4(0.2f, 0.2f, 0.2f, 1), "Unlit"), true);
    // Not static, unlike the wall, so it is counted in stats().objects while the wall is counted
    // as a batch. That is why objects can be 0 with the wall in full view, and 1 once the box is
    // drawn.
    kit.box("Hidden", {0, 0, 3}, vec3(1), material(vec4(1, 0, 0, 1), "Unlit"));
    auto* renderer = world->service<Renderer>();
    const vec2 middle = vec2(size) * 0.5f;
    frame();
    EXPECT_EQ(renderer->stats().occluded, 0) << "nothing known yet";
    // Whether something is hidden is learned from an earlier frame, so the first frame draws the
    // box and the second is the earliest that can skip it.
    frame();
    EXPECT_EQ(renderer->stats().occluded, 1) << "the box behind the wall";
    EXPECT_EQ(renderer->stats().objects, 0);

    wall->setActive(false);
    // Counts the frames in which the red box was still absent; 0 means the first frame after the
    // wall went already showed it. The limit of 5 ends the loop if the box does not come back.
    int framesMissing = 0;
    while (rgb(frame(), middle) != vec3(1, 0, 0) && framesMissing < 5) ++framesMissing;
    EXPECT_LE(framesMissing, 1) << "back in sight a frame later at most";

    wall->setActive(true);  // what is in sight is asked about again every few frames only
    int framesDrawn = 0;
    // A frame is drawn before the first look at the counters, since they would otherwise still
    // tell of the frame before the wall returned. framesDrawn counts the frames in which the box
    // was not yet skipped, and 10 bounds a failing run.
    for (frame(); renderer->stats().occluded != 1 && framesDrawn < 10; frame()) ++framesDrawn;
    EXPECT_LE(framesDrawn, 5) << "hidden again a few frames later";
    // With the wall still in place, the box must now be drawn though nothing of it shows, so the
    // counters change while the picture need not.
    cam->useOcclusionCulling = false;
    frame();
    EXPECT_EQ(renderer->stats().occluded, 0);
    EXPECT_EQ(renderer->stats().objects, 1);
}

// A room hidden behind a wall costs one question a frame, however many
// materials and items are in it, and all of it is back as soon as it shows.
TEST_F(GlTest, AHiddenRoomIsAskedAboutAsAWhole) {
    SceneKit kit(*world);
    kit.plainPost();
    kit.camera({4, 1, -6});
    SceneObject* wall = kit.box("Wall", {4, 1, -2}, {10, 6, 0.2f}, material(vec4(0.2f, 0.2f, 0.2f, 1), "Unlit"), true);
    // Behind it, all in one cell of the batcher (0..8 m): a floor and walls of three materials, and a shelf of ten items.
    std::shared_ptr<Material> walls[3];
    for (int m = 0; m < 3; ++m) {
        walls[m] = material(vec4(0.3f, 0.3f, 0.1f * m, 1), "Unlit");
        kit.box("RoomWall", {2.0f + 2 * m, 1, 5}, {2, 2, 0.2f}, walls[m], true);
    }
    // Shares its material with the first wall, so the four static meshes of the room make three
    // batches.
    kit.box("RoomFloor", {4, 0, 4.5f}, {6, 0.1f, 3}, walls[0], true);
    auto itemColor = material(vec4(1, 0, 0, 1), "Unlit");
    // Left non-static, so the items are counted one by one in objects and occluded: the 10 in the
    // sums below.
    for (int i = 0; i < 10; ++i) kit.box("Item", {2.2f + 0.4f * i, 1, 4.5f}, vec3(0.2f), itemColor);
    auto* renderer = world->service<Renderer>();
    // Frames to let the answers settle: in the first ones the room is not yet known to be hidden,
    // and their questions would spoil the count.
    for (int i = 0; i < 6; ++i) frame();
    int questions = 0;
    for (int i = 0; i < 4; ++i) {
        frame();
        // Summed over four frames because things in sight are not asked about in each of them, so
        // a single frame's number depends on where in that cycle it falls.
        questions += renderer->stats().occlusionQueries;
        EXPECT_EQ(renderer->stats().occluded, 3 + 10) << "the room's three batches and its ten items";
        EXPECT_EQ(renderer->stats().objects, 0);
    }
    EXPECT_EQ(questions, 4 + 2) << "the hidden room every frame; the wall's cell and batch, in sight, once";

    wall->setActive(false);
    int frames = 0;
    // As in the test above, frames counts the pictures that still lacked some of the items,
    // starting from the first one without the wall.
    for (frame(); renderer->stats().objects < 10 && frames < 5; frame()) ++frames;
    EXPECT_LE(frames, 2) << "in sight again within a frame or two";
    EXPECT_EQ(renderer->stats().objects, 10);
    EXPECT_EQ(renderer->stats().staticBatches, 3);
}

TEST_F(GlTest, TransparentMeshesBlendOverWhatIsBehind) {
    SceneKit kit(*world);
    kit.plainPost();
    Camera* cam = kit.camera({0, 0, -5});
    kit.box("Back", {0, 0, 2}, vec3(3), material(vec4(0, 0, 1, 1), "Unlit"));
    // Blended at alpha 0.5, full red over full blue gives about 0.5 of each, so the thresholds of
    // 0.3 fail if either box hides the other.
    kit.box("Glass", {0, 0, 0}, vec3(1), material(vec4(1, 0, 0, 0.5f), "Transparent"));
    // The scene has no lamps; full white ambient light and no lightmaps keep the red from being
    // darkened by lighting.
    RenderSettings::of(kit.scene).ambientLight = vec4(1);
    RenderSettings::of(kit.scene).lightmapsEnabled = false;
    vec3 c = rgb(frame(), vec2(cam->worldToScreenPoint({0, 0, -0.5f})));
    EXPECT_GT(c.x, 0.3f);
    EXPECT_GT(c.z, 0.3f) << "the blue box shows through the half-transparent red one";
}

TEST_F(GlTest, OutlinesShowAroundItemsThroughWallsOnlyWhenAskedTo) {
    SceneKit kit(*world);
    kit.plainPost();
    Camera* cam = kit.camera({0, 0, -6});
    SceneObject* item = kit.box("Item", {0, 0, 0}, vec3(1), material(vec4(0.5f, 0.5f, 0.5f, 1), "Unlit"));
    auto* outline = item->add<Outline>();
    outline->outlineColor = vec4(1, 0, 1, 1);
    outline->outlineWidth = 4;
    // Just beside the box's right edge, and the box's middle.
    const float edge = cam->worldToScreenPoint({0.5f, 0, -0.5f}).x;
    // One pixel outside the box, well within the outline's width of 4, so the exact colour can be
    // asked for without hitting its outer border.
    const vec2 beside(edge + 1, size.y * 0.5f), middle = vec2(size) * 0.5f;
    Pixels seen = frame();
    savePng(seen, picture("outline"));
    EXPECT_EQ(rgb(seen, beside), vec3(1, 0, 1));
    EXPECT_NEAR(rgb(seen, middle).x, 0.5f, 0.01f) << "the outline stays off the item itself";

    // Wide enough to cover both the item and the pixel beside it. From here on a red value of 0.2
    // means that the wall is seen and the outline is not.
    kit.box("Wall", {0, 0, -2}, {4, 4, 0.2f}, material(vec4(0.2f, 0.2f, 0.2f, 1), "Unlit"));
    outline->mode = OutlineMode::OutlineVisible;
    EXPECT_NEAR(rgb(frame(), beside).x, 0.2f, 0.01f) << "OutlineVisible: hidden behind the wall";
    outline->mode = OutlineMode::OutlineAll;
    EXPECT_EQ(rgb(frame(), beside), vec3(1, 0, 1)) << "OutlineAll: seen through the wall";
    // The mode is still OutlineAll, so the wall's grey at that pixel can only come from disabling
    // the component.
    outline->setEnabled(false);
    EXPECT_NEAR(rgb(frame(), beside).x, 0.2f, 0.01f);
}

TEST_F(GlTest, PostProcessingEffectsChangeThePictureOnlyWhileEnabled) {
    SceneKit kit(*world);
    PostProcessProfile& post = kit.plainPost();
    // The grey background is what the corner and the middle show; black would leave the vignette
    // and the colour filter nothing to change.
    Camera* cam = kit.camera({0, 0, -6}, vec3(0), {0.3f, 0.3f, 0.3f, 1});
    // A white lamp off to the side, where the colour fringes are wide.
    kit.box("Lamp", {3, 0, 0}, vec3(0.6f), material(vec4(1, 1, 1, 1), "Unlit"));
    const vec2 corner(2, 2), middle = vec2(size) * 0.5f;
    // One pixel outside the lamp's right edge (3 + 0.6 / 2 = 3.3), where the plain picture is
    // still grey. nearLamp lies three pixels further out, for the glow.
    const vec2 rightEdge = vec2(cam->worldToScreenPoint({3.3f, 0, -0.3f})) + vec2(1, 0);
    const vec2 nearLamp = rightEdge + vec2(3, 0);
    Pixels plain = frame();

    post.vignette.enabled = true;
    post.vignette.intensity = 0.5f;
    Pixels vignette = frame();
    EXPECT_LT(luma(rgb(vignette, corner)), luma(rgb(plain, corner)) - 0.1f) << "the vignette darkens the corners";
    EXPECT_NEAR(luma(rgb(vignette, middle)), luma(rgb(plain, middle)), 2.0f / 255) << "and leaves the middle";
    // Each effect is switched off before the next is tried, so that every picture differs from
    // plain by one effect.
    post.vignette.enabled = false;

    post.bloom.enabled = true;
    // Between the background's 0.3 and the lamp's 1, so the lamp glows and the grey does not.
    post.bloom.threshold = 0.8f;
    post.bloom.intensity = 2;
    Pixels bloom = frame();
    savePng(bloom, picture("bloom"));
    EXPECT_GT(luma(rgb(bloom, nearLamp)), luma(rgb(plain, nearLamp)) + 0.03f) << "the white lamp glows around it";
    EXPECT_NEAR(luma(rgb(bloom, corner)), luma(rgb(plain, corner)), 2.0f / 255) << "grey under the threshold: no glow";
    post.bloom.enabled = false;

    post.chromaticAberration.enabled = true;
    post.chromaticAberration.intensity = 1;
    vec3 fringe = rgb(frame(), rightEdge), noFringe = rgb(plain, rightEdge);
    EXPECT_NEAR(noFringe.x, noFringe.z, 1.0f / 255);
    EXPECT_GT(std::abs(fringe.x - fringe.z), 0.1f) << "red and blue part at the edges";

    post.chromaticAberration.enabled = false;
    post.colorGrading.enabled = true;
    // Multiplying the grey of 0.3 by this filter gives 0.3 red against 0.15 green, a gap of 0.15
    // where the check asks for 0.1.
    post.colorGrading.colorFilter = vec4(1, 0.5f, 0.5f, 1);
    vec3 graded = rgb(frame(), corner);
    EXPECT_GT(graded.x, graded.y + 0.1f) << "a red colour filter";
}

TEST_F(GlTest, TheGammaBendsTheFinalImageButKeepsBlackAndWhite) {
    SceneKit kit(*world);
    kit.plainPost();
    Camera* cam = kit.camera({0, 0, -6}, vec3(0), {0.25f, 0.25f, 0.25f, 1});
    kit.box("Dark", {-1.5f, 0, 0}, vec3(1), material(vec4(0.04f, 0.04f, 0.04f, 1), "Unlit"));
    kit.box("White", {1.5f, 0, 0}, vec3(1), material(vec4(1, 1, 1, 1), "Unlit"));
    kit.box("Black", {0, 1.6f, 0}, vec3(1), material(vec4(0, 0, 0, 1), "Unlit"));
    const vec2 dark = vec2(cam->worldToScreenPoint({-1.5f, 0, -0.5f})), white = vec2(cam->worldToScreenPoint({1.5f, 0, -0.5f}));
    const vec2 black = vec2(cam->worldToScreenPoint({0, 1.6f, -0.5f})), grey(2, 2);
    // White and black need no column here, since 1 and 0 raised to any of these powers stay as
    // they are. For gamma 2, 0.04 becomes its root 0.2; for gamma 0.5 it becomes its square
    // 0.0016.
    struct Case {
        float gamma;
        float dark, grey;  // what 0.04 and 0.25 show as: c^(1/gamma)
    } cases[] = {{1, 0.04f, 0.25f}, {2, 0.2f, 0.5f}, {0.5f, 0.0016f, 0.0625f}};
    for (const Case& c : cases) {
        world->app.gamma = c.gamma;
        Pixels p = frame();
        savePng(p, picture("gamma_" + std::to_string(c.gamma)));
        EXPECT_NEAR(rgb(p, dark).x, c.dark, 3.0f / 255) << "gamma " << c.gamma;
        EXPECT_NEAR(rgb(p, grey).x, c.grey, 3.0f / 255) << "gamma " << c.gamma;
        EXPECT_NEAR(rgb(p, white).x, 1, 1.0f / 255) << "gamma " << c.gamma;
        EXPECT_NEAR(rgb(p, black).x, 0, 1.0f / 255) << "gamma " << c.gamma;
    }
}

TEST_F(GlTest, ParticlesAreDrawnWhileTheyLive) {
    SceneKit kit(*world);
    kit.plainPost();
    kit.camera({0, 0, -6});
    SceneObject* o = kit.scene.create("Sparks");
    auto* ps = o->add<ParticleSystem>();
    ps->startSpeed = 0;
    ps->startSize = 1;
    ps->emissionRate = 50;
    ps->additive = true;
    ps->play();
    // Half a second in ten steps: at 50 a second about 25 particles, and with no speed they stay
    // at the origin, in front of the camera.
    for (int i = 0; i < 10; ++i) ps->simulate(0.05f);
    auto lit = [](const Pixels& p) {
        int n = 0;
        // The background is black, so a red byte over 40 marks a pixel that a particle has lit;
        // the comparison adds 1 or 0.
        for (int i = 0; i < p.width * p.height; ++i) n += p.rgba[i * 4] > 40;
        return n;
    };
    EXPECT_GT(lit(frame()), 50);
    // The living particles have to go and the emission has to end before the picture that must be
    // entirely dark.
    ps->clear();
    ps->stop();
    EXPECT_EQ(lit(frame()), 0);
}

// Every quality level, the cheapest (smaller scene, lit per vertex, cheap
// glow) included, still draws the lamps' light and the fog.
TEST_F(GlTest, EveryQualityLevelDrawsLightsAndFog) {
    FoggyRoom room(*world);
    for (int quality : {0, 1, 2, 3}) {
        SCOPED_TRACE("quality " + std::to_string(quality));
        world->app.qualityLevel = quality;
        // The round before left both lights off, so they are switched on again for each level. The
        // scene itself is kept, which also tests changing the level at run time.
        room.lamp->setEnabled(true);
        room.flashlight->setEnabled(true);
        Pixels on = frame();
        ASSERT_TRUE(gl::checkErrors("test frame"));
        savePng(on, picture("foggy_room_q" + std::to_string(quality)));
        room.lamp->setEnabled(false);
        room.flashlight->setEnabled(false);
        Pixels off = frame();
        for (SceneObject* box : {room.litBox, room.spotBox})
            EXPECT_GT(luma(rgb(on, room.faceOf(box))), luma(rgb(off, room.faceOf(box))) + 0.15f) << box->name();
        EXPECT_LT(glm::length(rgb(on, room.faceOf(room.farBox)) - FoggyRoom::fog), 3.0f / 255);
        // This point is 4 ahead of the camera, where the fog is only about to start, so the floor
        // still shows its own colour.
        const vec3 nearFloor = rgb(off, vec2(room.camera->worldToScreenPoint({-0.5f, 0, -2})));
        EXPECT_GT(glm::length(nearFloor - FoggyRoom::fog), 0.1f) << "the near floor is clear of the fog";
    }
}

// Every count of lights up to the most a quality level lights per pixel adds
// its light; and a count drawn with a larger program (built for 0, 1, 2, 4
// and 8) shows only its own lights, not those a larger count left in the
// spare slots.
TEST_F(GlTest, EachLightUpToTheLevelsMostAddsItsLight) {
    SceneKit kit(*world);
    kit.plainPost();
    RenderSettings& s = RenderSettings::of(kit.scene);
    s.ambientLight = vec4(0.02f, 0.02f, 0.02f, 1);
    s.lightmapsEnabled = false;
    Camera* cam = kit.camera({0, 0, -6});
    SceneObject* wall = kit.box("Wall", {0, 0, 0}, {6, 4, 0.2f}, material(vec4(0.8f, 0.8f, 0.8f, 1)));
    std::vector<Light*> lamps;
    for (int i = 0; i < 8; ++i) {  // in front of the wall, each weak enough that eight do not saturate
        // The lamps stand from x -1.75 to 1.75, 1.4 in front of the wall's face. Even the
        // outermost are about 2.24 from its middle, well within their range of 6, so the one pixel
        // measured gets light from all eight.
        lamps.push_back(kit.light(LightType::Point, {-1.75f + 0.5f * i, 0, -1.5f}, vec3(0), {1, 1, 1}, 0.09f, 6));
        lamps.back()->setEnabled(false);
    }
    const vec2 middle = vec2(cam->worldToScreenPoint(wall->position() - vec3(0, 0, 0.1f)));
    // Pairs of a quality level and the most lights it is tested with. The first is spelled out as
    // std::pair because the type of the list cannot be deduced from bare braces.
    for (auto [quality, most] : {std::pair{3, 8}, {1, 4}}) {
        SCOPED_TRACE("quality " + std::to_string(quality));
        world->app.qualityLevel = quality;
        for (Light* l : lamps) l->setEnabled(false);
        // Starts with the picture without lamps, so that lit[n] is the brightness with n lamps on.
        std::vector<float> lit{luma(rgb(frame(), middle))};  // by the number of lights on
        for (int on = 1; on <= most; ++on) {
            lamps[on - 1]->setEnabled(true);
            lit.push_back(luma(rgb(frame(), middle)));
            EXPECT_GT(lit[on], lit[on - 1] + 2.0f / 255) << on << " lights";
        }
        // Switching off lamps[on] leaves exactly on lamps: with on = 7 the eighth goes out and the
        // result must equal lit[7]. At three lights, drawn with the program for four, a lamp left
        // in the spare slot would show as extra brightness.
        for (int on = most - 1; on >= 0; --on) {
            lamps[on]->setEnabled(false);
            EXPECT_NEAR(luma(rgb(frame(), middle)), lit[on], 0.5f / 255) << on << " lights, going down";
        }
    }
}

// Past the fog's end a surface is the fog's colour: over a background of that
// colour it is not drawn at all; over another colour or a sky it is.
TEST_F(GlTest, WhatIsPastTheFogsEndIsNotDrawnWhereItCannotBeTold) {
    FoggyRoom room(*world);
    auto* renderer = world->service<Renderer>();
    const vec2 far = room.faceOf(room.farBox);
    frame();
    // Counted over the kit's black clear colour, where the fogged box would stand out and so is
    // drawn. The later counts are measured against this one.
    const int drawnOverBlack = renderer->stats().objects;
    room.camera->clearColor = vec4(FoggyRoom::fog, 1);
    Pixels overFog = frame();
    EXPECT_EQ(renderer->stats().objects, drawnOverBlack - 1) << "the far box is skipped";
    EXPECT_LT(glm::length(rgb(overFog, far) - FoggyRoom::fog), 3.0f / 255) << "and the fog shows where it was";

    room.settings.fogEndDistance = 60;  // now within the fog's reach
    frame();
    EXPECT_EQ(renderer->stats().objects, drawnOverBlack);
    // Put back so that the box is past the fog's end again, and the sky is then the only reason
    // left to draw it. The sky is removed below for the same reason, before the fog is switched
    // off.
    room.settings.fogEndDistance = 25;
    room.settings.skybox = material(vec4(0.1f, 0.1f, 0.2f, 1));
    frame();
    EXPECT_EQ(renderer->stats().objects, drawnOverBlack) << "over a sky the fogged box shows as a shape";
    room.settings.skybox = nullptr;
    room.settings.fog = false;
    frame();
    EXPECT_EQ(renderer->stats().objects, drawnOverBlack);
}

TEST_F(GlTest, LowQualityStillFillsTheScreen) {
    SceneKit kit(*world);
    kit.plainPost();
    kit.camera({0, 0, -6}, vec3(0), {1, 1, 1, 1});
    world->app.qualityLevel = 0;
    Pixels p = frame();
    EXPECT_EQ(rgb(p, vec2(0, 0)), vec3(1));
    // The opposite corner, at the last valid pixel. A small picture copied without stretching
    // would leave one of the two corners black.
    EXPECT_EQ(rgb(p, vec2(size) - vec2(1)), vec3(1));
    EXPECT_LT(world->service<Renderer>()->renderSize(size).x, size.x);
}

// The small picture of the low levels is stretched onto the screen: by whole
// pixels at quality 0 (a hard edge stays hard), filtered at quality 1.
TEST_F(GlTest, TheLowestQualityStretchesByWholePixelsTheNextSmoothly) {
    SceneKit kit(*world);
    kit.plainPost();
    kit.camera({0, 0, -6});
    // The right edge is at -5.03 + 10 / 2 = -0.03, so the red ends just left of the middle of the
    // picture and one row crosses a single edge.
    kit.box("LeftHalf", {-5.03f, 0, 0}, {10, 20, 1}, material(vec4(1, 0, 0, 1), "Unlit"));
    auto blendedAcrossTheMiddleRow = [&] {
        Pixels p = frame();
        int blended = 0, red = 0;
        for (int x = 0; x < size.x; ++x) {
            const float r = rgb(p, vec2(x, size.y / 2)).x;
            red += r > 0.9f;
            blended += r > 0.1f && r < 0.9f;
        }
        // Guards the count of blended pixels: a picture without the box would have none either,
        // and would pass at quality 0.
        EXPECT_GT(red, size.x / 3) << "the red half shows";
        return blended;
    };
    world->app.qualityLevel = 0;
    EXPECT_EQ(blendedAcrossTheMiddleRow(), 0);
    world->app.qualityLevel = 1;
    EXPECT_GT(blendedAcrossTheMiddleRow(), 0);
}

TEST_F(GlTest, ScreenshotsAreWrittenTopRowFirst) {
    SceneKit kit(*world);
    kit.plainPost();
    kit.camera({0, 0, -6}, vec3(0), {0, 0, 1, 1});
    kit.box("Top", {0, 4, 0}, {20, 4, 1}, material(vec4(1, 0, 0, 1), "Unlit"));
    // Drawn by hand instead of through frame(), so that the screenshot is taken before the swap;
    // after a swap the contents of the back buffer are not defined.
    world->render();
    const auto file = picture("screenshot_orientation");
    ASSERT_TRUE(saveScreenshot(file));
    window->swap();
    std::string error;
    auto t = Texture::loadFile(file, world->assets(), error);
    ASSERT_TRUE(t) << error;
    const auto& png = t->pixels();
    ASSERT_EQ(t->width, size.x);
    EXPECT_EQ(png[0], 255) << "the first row of the file is the red top";
    EXPECT_EQ(png[2], 0);
    // The index of the last row's first byte: for a picture 4 wide and 3 high, 2 * 4 * 4 = 32,
    // with its blue at 34. The cast makes the product a size_t and not an int.
    const size_t last = (size_t(t->height - 1) * t->width) * 4;
    EXPECT_EQ(png[last + 2], 255) << "the last row is the blue bottom";
}

class GlesTest : public GlTest {
    // Switches the inherited fixture to OpenGL ES; the test's first check confirms that the window
    // really got such a context, as a desktop one would prove nothing here.
    bool gles() const override { return true; }
};

TEST_F(GlesTest, EveryShaderBuildsAndDrawsOnOpenGlEs3) {
    ASSERT_TRUE(window->gles()) << "an OpenGL ES 3.0 context";
    FoggyRoom room(*world);
    auto& post = *PostProcessProfile::shared(*world);
    // The effects, the outline, the particles and the sky are all put into one frame, so that the
    // error check after it covers their drawing too.
    post.bloom.enabled = post.vignette.enabled = post.chromaticAberration.enabled = post.colorGrading.enabled = true;
    room.litBox->add<Outline>();
    // Simulated for half a second up front, so that there can be particles to draw in the single
    // frame.
    room.kit.scene.create("Dust")->add<ParticleSystem>()->simulate(0.5f);
    RenderSettings::of(room.kit.scene).skybox = material(vec4(0.1f, 0.1f, 0.2f, 1));
    Pixels p = frame();
    ASSERT_TRUE(gl::checkErrors("ES frame"));
    savePng(p, picture("gles_room"));
    EXPECT_GT(luma(rgb(p, room.faceOf(room.litBox))), luma(rgb(p, room.faceOf(room.farBox))) + 0.1f);
}

}  // namespace
}  // namespace orv::test
