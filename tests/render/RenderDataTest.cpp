// The render data components, headless: camera geometry, scene render
// settings, particles, the post-processing profile, enum fields.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessProfile.h"
#include "engine/render/RenderSettings.h"
#include "support/TestWorld.h"

namespace orv::test {
namespace {

// Bounds the length of the difference, not each component on its own, so small errors on several
// axes add up against the one tolerance.
void expectNear(vec3 a, vec3 b, float tolerance = 1e-4f) {
    EXPECT_LT(glm::length(a - b), tolerance) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                             << b.y << ", " << b.z << ")";
}

// The scene belongs to the world, so world must stay declared first: members are initialized in
// order, and scene is taken from it.
struct CameraTest : ::testing::Test {
    std::unique_ptr<World> world = makeWorld();
    Scene& scene = world->emptyScene();
    // Each call adds one more camera to the same scene; the tests ask the returned camera
    // directly, so earlier ones do not disturb them.
    Camera* add(vec3 position, vec3 euler) {
        SceneObject* o = scene.create("Camera");
        o->setPosition(position);
        o->setEulerAngles(euler);
        return o->add<Camera>();
    }
};

TEST_F(CameraTest, ARayThroughTheMiddleOfTheScreenPointsForward) {
    world->input.setScreenSize({1280, 720});
    for (vec3 euler : {vec3(0), vec3(0, 90, 0), vec3(30, 0, 0), vec3(-20, 135, 0), vec3(10, 200, 15)}) {
        Camera* c = add({1, 2, 3}, euler);
        Ray r = c->screenPointToRay({640, 360});
        expectNear(r.direction, c->object().forward());
        // The ray starts on the near plane, not at the camera: nearClipPlane units along forward
        // from the position.
        expectNear(r.origin, vec3(1, 2, 3) + c->object().forward() * c->nearClipPlane);
        expectNear(c->viewportPointToRay({0.5f, 0.5f}).direction, c->object().forward());
    }
}

TEST_F(CameraTest, ScreenCornersFollowTheFieldOfViewAndTheScreenShape) {
    world->input.setScreenSize({1000, 500});
    Camera* c = add({0, 0, 0}, vec3(0));
    c->fieldOfView = 90;  // tan(45 degrees) = 1: the top edge is as high as it is far
    EXPECT_FLOAT_EQ(c->aspect(), 2);
    // The aspect is 1000 / 500 = 2, so at depth 1 the view reaches 1 up and 2 to the side, and the
    // upper right corner lies at (2, 1, 1).
    expectNear(c->viewportPointToRay({1, 1}).direction, glm::normalize(vec3(2, 1, 1)));
    // Pixel (0, 0) is the lower left corner: screen y grows upward here.
    expectNear(c->screenPointToRay({0, 0}).direction, glm::normalize(vec3(-2, -1, 1)));
    // The game's right (+x) is the screen's right, its up the screen's up.
    vec3 right = c->worldToScreenPoint({1, 0, 5}), up = c->worldToScreenPoint({0, 1, 5});
    // At depth 5 the view is 5 high and 10 wide from the middle, so a point 1 to the right lands a
    // tenth of the half width over, near x = 550, and a point 1 up near y = 300.
    EXPECT_GT(right.x, 500);
    EXPECT_FLOAT_EQ(right.y, 250);
    EXPECT_GT(up.y, 250);
}

TEST_F(CameraTest, ViewportAndWorldPointsConvertBothWays) {
    world->input.setScreenSize({1280, 720});
    Camera* c = add({-3, 1.5f, 7}, {15, -60, 0});
    // The third component is a distance in world units along the camera's forward, not a 0 to 1
    // depth value. The list covers the middle, two corners and an uneven point, from close up to
    // far away.
    for (vec3 v : {vec3(0.5f, 0.5f, 1), vec3(0, 0, 0.3f), vec3(1, 1, 50), vec3(0.2f, 0.9f, 199)}) {
        vec3 world = c->viewportToWorldPoint(v);
        // A looser tolerance than the default, because rounding grows with the distance and one
        // point lies 199 units out.
        expectNear(c->worldToViewportPoint(world), v, 1e-3f);
        EXPECT_NEAR(glm::dot(world - c->position(), c->object().forward()), v.z, 1e-3f) << "z is the depth";
    }
    // A point 2 units behind the camera still converts; the negative z is what tells a caller that
    // it is not in view.
    vec3 behind = c->worldToViewportPoint(c->position() - c->object().forward() * 2.0f);
    EXPECT_LT(behind.z, 0);
}

TEST_F(CameraTest, TheMainCameraIsTheEnabledActiveOneOfHighestDepth) {
    EXPECT_EQ(Camera::main(scene), nullptr);
    Camera* a = add({}, {});
    Camera* b = add({}, {});
    Camera* c = add({}, {});
    // The highest depth is neither the first nor the last camera added, so picking by creation
    // order would fail.
    a->depth = -1, b->depth = 2, c->depth = 1;
    EXPECT_EQ(Camera::main(scene), b);
    // The choice has to follow the current state at each call: with b (2) disabled c (1) wins,
    // with c's object inactive a (-1) is left, and enabling b again brings it back.
    b->setEnabled(false);
    EXPECT_EQ(Camera::main(scene), c);
    c->object().setActive(false);
    EXPECT_EQ(Camera::main(scene), a);
    b->setEnabled(true);
    EXPECT_EQ(Camera::main(scene), b);
}

// A data root of its own, with the scenes the test writes.
struct SceneFiles {
    std::filesystem::path root = std::filesystem::temp_directory_path() / "orvella-render-data";
    SceneFiles() { std::filesystem::create_directories(root / "scenes"); }
    // Writing a name again replaces the file. The files stay in the temporary folder after the
    // test, so a scene has to be written by the test that loads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(root / "scenes" / (name + ".json")) << text; }
    // The usual test configuration with only the data root changed, so that scenes are looked up
    // by name among the files written here.
    std::unique_ptr<World> world() {
        WorldConfig c = testConfig(true);
        c.dataRoot = root;
        return std::make_unique<World>(c);
    }
};

TEST(RenderSettingsTest, EachSceneReadsItsRenderSection) {
    SceneFiles files;
    files.write("Foggy", R"({ "settings": { "render": {
        "fog": true, "fogColor": [0.1, 0.2, 0.3], "fogStartDistance": 2, "fogEndDistance": 20,
        "ambientMode": "trilight", "ambientSkyColor": [0.3, 0.3, 0.4], "ambientGroundColor": [0.1, 0, 0],
        "lightmaps": false, "lightmapIntensity": 0.7 } },
      "objects": [] })");
    files.write("Plain", R"({ "objects": [] })");
    auto world = files.world();
    ASSERT_TRUE(world->loadSceneNow("Foggy"));
    // These settings go with the loaded scene, so s is not used past the next load; the checks
    // after it ask for the settings of the current scene again.
    RenderSettings& s = RenderSettings::of(*world->scene());
    EXPECT_TRUE(s.fog);
    expectNear(vec3(s.fogColor), {0.1f, 0.2f, 0.3f});
    EXPECT_FLOAT_EQ(s.fogStartDistance, 2);
    EXPECT_FLOAT_EQ(s.fogEndDistance, 20);
    EXPECT_FALSE(s.lightmapsEnabled);
    EXPECT_FLOAT_EQ(s.lightmapIntensity, 0.7f);
    // In trilight mode 1 gives the sky colour, -1 the ground and 0 the equator. The section leaves
    // the equator out, so the last of these checks compares with whatever the field holds.
    expectNear(s.ambientAt(1), {0.3f, 0.3f, 0.4f});
    expectNear(s.ambientAt(-1), {0.1f, 0, 0});
    expectNear(s.ambientAt(0), vec3(s.ambientEquatorColor));

    s.fog = false;  // the game changes them at run time...
    EXPECT_FALSE(RenderSettings::of(*world->scene()).fog);
    ASSERT_TRUE(world->loadSceneNow("Plain"));  // ...until the next scene brings its own
    EXPECT_FALSE(RenderSettings::of(*world->scene()).fog);
    // This is the check that shows a fresh start: fog was just turned off by hand, but lightmaps
    // were off in Foggy and can be on again only if Plain begins from the defaults.
    EXPECT_TRUE(RenderSettings::of(*world->scene()).lightmapsEnabled);
    ASSERT_TRUE(world->loadSceneNow("Foggy"));
    // Fog is on again because the file is applied anew; the change made at run time is not carried
    // over.
    EXPECT_TRUE(RenderSettings::of(*world->scene()).fog);
}

TEST(RenderComponentsTest, ReadFromSceneDataByTheirFieldNames) {
    SceneFiles files;
    files.write("Lit", R"({ "objects": [
      { "name": "Eye", "components": [ { "type": "Camera", "fieldOfView": 70, "nearClipPlane": 0.2, "farClipPlane": 50,
                                         "useOcclusionCulling": false, "depth": 2, "clearColor": [0.1, 0, 0] } ] },
      { "name": "Torch", "components": [ { "type": "Light", "lightType": "Spot", "color": [1, 0.5, 0], "intensity": 2,
                                           "range": 12, "spotAngle": 40, "enabled": false } ] },
      { "name": "Key", "components": [ { "type": "Outline", "mode": "OutlineAll", "outlineColor": [1, 1, 0],
                                         "outlineWidth": 5 } ] },
      { "name": "Smoke", "components": [ { "type": "ParticleSystem", "emissionRate": 3, "lifetime": 4, "startSpeed": 0.5,
                                           "startSize": 0.2, "duration": 2, "loop": false, "playOnAwake": false,
                                           "startColor": [0.5, 0.5, 0.5, 0.3], "additive": true } ] } ] })");
    auto world = files.world();
    std::vector<std::string> errors;
    ASSERT_TRUE(world->loadSceneNow("Lit", &errors)) << (errors.empty() ? "" : errors.front());
    Scene& s = *world->scene();
    auto* cam = s.findComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 70);
    EXPECT_FALSE(cam->useOcclusionCulling);
    EXPECT_FLOAT_EQ(cam->depth, 2);
    // The argument widens the search to components that are not enabled: the torch's data switches
    // it off.
    auto* torch = s.findComponent<Light>(true);
    ASSERT_NE(torch, nullptr);
    EXPECT_EQ(torch->lightType, LightType::Spot);
    EXPECT_FALSE(torch->enabled());
    EXPECT_FLOAT_EQ(torch->spotAngle, 40);
    auto* outline = s.findComponent<Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->mode, OutlineMode::OutlineAll);
    EXPECT_FLOAT_EQ(outline->outlineWidth, 5);
    auto* smoke = s.findComponent<ParticleSystem>();
    ASSERT_NE(smoke, nullptr);
    EXPECT_FALSE(smoke->loop);
    EXPECT_TRUE(smoke->additive);
    EXPECT_FALSE(smoke->isPlaying()) << "not played on awake";
}

TEST(RenderSettingsTest, ProblemsInTheSectionAreNamed) {
    auto world = makeWorld();
    struct Case {
        const char* section;
        // Text that the joined messages must contain, such as the misspelt key itself, so that
        // whoever wrote the data can find the mistake.
        const char* mentions;  // empty: no problem
    } cases[] = {
        {R"({"fog": true, "fogEndDistance": 30, "ambientMode": "flat"})", ""},
        {R"({"fogMode": "exponential"})", "fogMode"},
        {R"({"ambientMode": "bright"})", "ambientMode"},
        {R"({"fog": "yes"})", ""},  // a bad value: reported by the codec, whatever its words
        {R"({"fogColour": [1, 1, 1]})", "fogColour"},
        {R"({"skybox": "NoSuchSkyMaterial"})", "NoSuchSkyMaterial"},
        {R"([1, 2])", "object"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        RenderSettings::read(Json::parse(c.section), world->assets(), problems);
        std::string all;
        for (auto& p : problems) all += p + "\n";
        // Two rows mention nothing, but only the first is valid. The "yes" row is told apart by
        // its text and goes to the other branch, where a search for "" matches at once and the
        // real demand is that some problem was reported.
        if (std::string(c.mentions).empty() && std::string(c.section).find("yes") == std::string::npos) {
            EXPECT_TRUE(problems.empty()) << c.section << ": " << all;
        } else {
            EXPECT_FALSE(problems.empty()) << c.section;
            EXPECT_NE(all.find(c.mentions), std::string::npos) << c.section << ": " << all;
        }
    }
}

TEST(RenderSettingsTest, AWorldWithoutServicesStillHasSettings) {
    auto world = makeWorld(false);
    Scene& scene = world->emptyScene();
    RenderSettings& s = RenderSettings::of(scene);
    s.fogEndDistance = 12;
    // The same object must come back at each call, or a change made at run time would be lost at
    // the next lookup.
    EXPECT_EQ(&RenderSettings::of(scene), &s);
    EXPECT_FLOAT_EQ(RenderSettings::of(scene).fogEndDistance, 12);
    // With flat ambient the direction plays no part, so 0.5 stands for any value between -1 and 1.
    expectNear(s.ambientAt(0.5f), vec3(s.ambientLight) * s.ambientIntensity);  // flat ambient
}

struct ParticleTest : ::testing::Test {
    std::unique_ptr<World> world = makeWorld();
    Scene& scene = world->emptyScene();
    ParticleSystem* make(bool playOnAwake = false) {
        SceneObject* o = scene.create("Dust");
        o->setActive(false);  // the field is set before it comes to life
        auto* ps = o->add<ParticleSystem>();
        ps->playOnAwake = playOnAwake;
        o->setActive(true);
        return ps;
    }
    // Steps the system directly, without running the world, so the tests control the time exactly.
    // The small margin keeps rounding in t from adding a step: 0.25 seconds at 1/60 is 15 steps.
    static void run(ParticleSystem* ps, float seconds, float dt = 1.0f / 60) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) ps->simulate(dt);
    }
};

TEST_F(ParticleTest, EmitsAtItsRateAndParticlesDieAtTheEndOfTheirLife) {
    ParticleSystem* ps = make();
    EXPECT_FALSE(ps->isPlaying()) << "not played on awake";
    ps->emissionRate = 20;
    ps->lifetime = 0.5f;
    ps->play();
    run(ps, 0.25f);
    // 20 a second for 0.25 seconds makes 5, and none has reached its lifetime of 0.5 yet.
    EXPECT_EQ(ps->particleCount(), 5);
    run(ps, 2);
    // The count settles at rate times lifetime, 20 * 0.5 = 10; the 1 of slack allows for a birth
    // and a death falling in different steps.
    EXPECT_NEAR(ps->particleCount(), 10, 1) << "as many born as die";
    for (auto& p : ps->particles()) EXPECT_LT(p.age, 0.5f);
}

TEST_F(ParticleTest, ACycleThatDoesNotLoopEndsWithItsLastParticles) {
    ParticleSystem* ps = make();
    ps->loop = false;
    ps->duration = 1;
    ps->emissionRate = 30;
    ps->lifetime = 0.5f;
    ps->play();
    // Emission ends at 1 second, so the last particles live until about 1.5. At 1.1 those born
    // after 0.6 are left, some 12; at 1.4 those born after 0.9, some 3; at 1.7 none.
    run(ps, 1.1f);
    EXPECT_TRUE(ps->isPlaying()) << "the last particles still live";
    const int left = ps->particleCount();
    EXPECT_GT(left, 0);
    run(ps, 0.3f);
    EXPECT_LT(ps->particleCount(), left) << "and no new ones";
    run(ps, 0.3f);
    EXPECT_EQ(ps->particleCount(), 0);
    // The system counts as playing until its last particle dies, unlike after stop(), which ends
    // that at once.
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleTest, StopEndsEmissionAtOnceAndClearRemovesTheRest) {
    ParticleSystem* ps = make(true);
    ps->emissionRate = 100;
    // At 100 a second, one second would make 100 particles without this cap.
    ps->maxParticles = 40;
    ASSERT_TRUE(ps->isPlaying()) << "played on awake";
    run(ps, 1);
    EXPECT_EQ(ps->particleCount(), 40) << "capped";
    ps->stop();
    EXPECT_FALSE(ps->isPlaying());
    run(ps, 0.1f);
    // The lifetime is left at its default, which has to be longer than the 1.1 seconds run here
    // for all 40 to survive.
    EXPECT_EQ(ps->particleCount(), 40) << "living particles go on";
    ps->clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, ParticlesLeaveAlongTheConeAndFallWithGravity) {
    ParticleSystem* ps = make();
    ps->object().setEulerAngles({-90, 0, 0});  // forward is up
    // A cone of angle 0 is a single line, so each particle leaves exactly along forward at
    // startSpeed: (0, 2, 0).
    ps->shapeAngle = 0;
    ps->startSpeed = 2;
    ps->play();
    run(ps, 0.5f);
    ASSERT_GT(ps->particleCount(), 0);
    for (auto& p : ps->particles()) expectNear(p.velocity, {0, 2, 0});
    ps->gravityModifier = 1;
    const float before = ps->particles().front().velocity.y;
    ps->simulate(0.1f);
    // One step of 0.1 seconds at 9.81 takes 0.981 off the upward speed. The front particle has to
    // be the same one before and after the step.
    EXPECT_NEAR(ps->particles().front().velocity.y, before - 0.981f, 1e-3f);

    ps->gravityModifier = 0;
    ps->shapeAngle = 30;
    // Old particles left the narrow cone and have been pulled by gravity, so they go before the
    // wide cone is measured. The system keeps playing and emits new ones.
    ps->clear();
    run(ps, 1);
    for (auto& p : ps->particles()) EXPECT_LE(math::angle(p.velocity, {0, 1, 0}), 30.01f);
}

TEST_F(ParticleTest, ParticlesFadeInAndOut) {
    ParticleSystem* ps = make();
    ps->startColor = vec4(1, 0.5f, 0.2f, 0.8f);
    ParticleSystem::Particle p;
    // With a lifetime of 1, the age is also the share of life that has passed.
    p.lifetime = 1;
    // The full alpha is 0.8: half of it is reached at age 0.05, all of it by mid-life, and none is
    // left at the end.
    for (auto [age, alpha] : {std::pair{0.0f, 0.0f}, {0.05f, 0.4f}, {0.5f, 0.8f}, {1.0f, 0.0f}}) {
        p.age = age;
        EXPECT_NEAR(ps->colorOf(p).w, alpha, 1e-4f) << "age " << age;
    }
    // Only alpha fades: at age 1 the particle is invisible, yet its colour is unchanged.
    EXPECT_EQ(vec3(ps->colorOf(p)), vec3(1, 0.5f, 0.2f));
}

TEST(ParticleWorldTest, ParticlesFollowGameTimeAndRepeatRunToRun) {
    auto positions = [](float timeScale) {
        auto world = makeWorld(true);
        Scene& scene = world->emptyScene();
        // Nothing calls play() here, so the particles rely on playOnAwake being on by default.
        auto* ps = scene.create("Smoke")->add<ParticleSystem>();
        world->time.timeScale = timeScale;
        run(*world, 60);
        std::vector<vec3> out;
        for (auto& p : ps->particles()) out.push_back(p.position);
        return out;
    };
    EXPECT_TRUE(positions(0).empty()) << "time stood still";
    auto a = positions(1), b = positions(1);
    ASSERT_FALSE(a.empty());
    // Compared exactly, without a tolerance: two new worlds must draw the same random numbers and
    // take the same steps.
    EXPECT_EQ(a, b);
}

TEST(PostProcessProfileTest, ReadsEveryEffectAndNamesMistakes) {
    auto dir = std::filesystem::temp_directory_path() / "orvella-postprocess";
    std::filesystem::create_directories(dir);
    // Each call overwrites the same file, so a profile has to be loaded before the next one is
    // written, and loadFile must read the file afresh each time.
    auto write = [&](const std::string& text) {
        std::ofstream(dir / "p.json") << text;
        return dir / "p.json";
    };
    AssetDatabase db;
    std::string error;
    auto p = PostProcessProfile::loadFile(write(R"({
        "bloom": {"enabled": false, "intensity": 2, "threshold": 0.6},
        "chromaticAberration": {"intensity": 0.5},
        "vignette": {"intensity": 0.3, "smoothness": 0.2, "color": [0.1, 0, 0]},
        "colorGrading": {"enabled": true, "colorFilter": [1, 0.9, 0.8], "saturation": 0.5, "contrast": 1.2, "postExposure": 1}
    })"), db, error);
    ASSERT_TRUE(p) << error;
    EXPECT_FALSE(p->bloom.enabled);
    EXPECT_FLOAT_EQ(p->bloom.threshold, 0.6f);
    EXPECT_TRUE(p->chromaticAberration.enabled) << "keys left out keep their defaults";
    EXPECT_FLOAT_EQ(p->chromaticAberration.intensity, 0.5f);
    EXPECT_EQ(vec3(p->vignette.color), vec3(0.1f, 0, 0));
    EXPECT_TRUE(p->colorGrading.enabled);
    EXPECT_FLOAT_EQ(p->colorGrading.postExposure, 1);

    // One mistake of each kind: an unknown effect, an unknown key, an effect that is not an
    // object, and a value of the wrong type.
    for (const char* bad : {R"({"blom": {}})", R"({"bloom": {"treshold": 1}})", R"({"bloom": 1})",
                            R"({"vignette": {"intensity": "strong"}})"}) {
        // Cleared each time, so that a message from the previous mistake cannot pass for this one.
        error.clear();
        EXPECT_FALSE(PostProcessProfile::loadFile(write(bad), db, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(PostProcessProfileTest, OneProfileIsSharedByEveryScene) {
    auto world = makeWorld(true);
    world->emptyScene("Menu");
    auto profile = PostProcessProfile::shared(*world);
    // Changed while Menu is the current scene and still off in Game: unlike RenderSettings, the
    // profile is not reset by a new scene.
    profile->vignette.enabled = false;
    world->emptyScene("Game");
    EXPECT_EQ(PostProcessProfile::shared(*world), profile);
    EXPECT_FALSE(PostProcessProfile::shared(*world)->vignette.enabled);
    EXPECT_EQ(world->assets().load<PostProcessProfile>("Default"), profile) << "also as the asset Default";
}

TEST(EnumFieldTest, LightTypesAndOutlineModesAreWrittenByName) {
    auto world = makeWorld();
    Scene& scene = world->emptyScene();
    SceneObject* o = scene.create("Lamp");
    auto* light = o->add<Light>();
    auto* outline = o->add<Outline>();
    // Light's member "type" hides Component::type(); in data the field is "lightType".
    const FieldInfo& typeField = *static_cast<Component*>(light)->type().field("lightType");
    std::vector<std::string> errors;
    ASSERT_TRUE(setField(*light, typeField, "Spot", &errors));
    EXPECT_EQ(light->lightType, LightType::Spot);
    EXPECT_EQ(typeField.write(*light), "Spot");
    ASSERT_TRUE(setField(*outline, *outline->type().field("mode"), "OutlineAll", &errors));
    EXPECT_EQ(outline->mode, OutlineMode::OutlineAll);

    EXPECT_FALSE(setField(*light, typeField, "Torch", &errors));
    // A failed set reports the names that are allowed and leaves the field as it was, so the light
    // is still a Spot at the end.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("Directional, Point, Spot"), std::string::npos) << errors.back();
    EXPECT_EQ(light->lightType, LightType::Spot);
}

}  // namespace
}  // namespace orv::test
