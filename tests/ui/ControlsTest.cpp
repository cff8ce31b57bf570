// Toggles, sliders, image fills, fades, the runner's press and scene data.
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "UiFixture.h"
#include "engine/core/Hooks.h"
#include "engine/ui/ImageMesh.h"

namespace orv::test {
namespace {

using UiControlsTest = UiFixture;

// The toggle starts switched on, so the first tap turns it off. The check mark stays in the scene
// all along and is hidden by its alpha alone.
TEST_F(UiControlsTest, ToggleFlipsOnClickAndCallsBindingsWithItsState) {
    UiProbe* p = probe();
    SceneObject* root = canvas();
    Image* box = image("Sound", root, {0, 0}, {60, 60});
    auto* toggle = box->object().add<Toggle>();
    Image* check = image("Check", &box->object(), {0, 0}, {40, 40});
    toggle->graphic = check;
    toggle->onValueChanged.bindings.push_back(bindingTo(&p->object(), "Flag"));
    // The middle of the 1280 x 720 screen, where an element anchored at the centre with offset 0
    // lies.
    const vec2 on{640, 360};

    tap(on);
    EXPECT_FALSE(toggle->isOn);
    EXPECT_EQ(check->drawColor().w, 0) << "the check mark hides while off";
    tap(on);
    EXPECT_TRUE(toggle->isOn);
    EXPECT_EQ(check->drawColor().w, 1);
    EXPECT_EQ(p->calls, (std::vector<std::string>{"Flag false", "Flag true"}));

    toggle->SetIsOn(true);  // no change, no event
    // Switches it off silently, so that the next SetIsOn(true) is a real change and adds the third
    // and last call.
    toggle->setIsOnWithoutNotify(false);
    toggle->SetIsOn(true);
    EXPECT_EQ(p->calls.size(), 3u);
    // A tap on a toggle that is not interactable must leave it on.
    toggle->interactable = false;
    tap(on);
    EXPECT_TRUE(toggle->isOn);
}

class UiSliderTest : public UiFixture {
protected:
    Slider* slider = nullptr;
    UiProbe* p = nullptr;
    // A 400 x 40 slider centred on the screen: its track spans x 440..840.
    void SetUp() override {
        UiFixture::SetUp();
        p = probe();
        SceneObject* root = canvas();
        SceneObject* o = element("Volume", root, {0, 0}, {400, 40});
        o->add<Image>();
        slider = o->add<Slider>();
        // Anchored from corner to corner with no size of its own, the area takes the slider's full
        // 400 width, so fractions of the value and of the track agree.
        SceneObject* fillArea = element("FillArea", o, {0, 0}, {0, 0}, vec2(0), vec2(1));
        slider->fillRect = element("Fill", fillArea, {0, 0}, {0, 0}, vec2(0), vec2(1))->get<RectTransform>();
        SceneObject* handleArea = element("HandleArea", o, {0, 0}, {0, 0}, vec2(0), vec2(1));
        // Both x anchors are the same, which keeps the handle 20 wide. The slider moves the
        // anchors, and the handle's centre follows the value.
        slider->handleRect = element("Handle", handleArea, {0, 0}, {20, 0}, {0, 0}, {0, 1})->get<RectTransform>();
    }
    // Screen point at a fraction of the track: 0.75 gives x = 440 + 400 * 0.75 = 740.
    static vec2 at(float fraction) { return {440 + 400 * fraction, 360}; }
};

// An event comes only when the rounded value changes, not for each movement of the finger. The tap
// gives 3, the drag gives 8 and then 10, and the second touch at 3 and the final lift give
// nothing.
TEST_F(UiSliderTest, TouchAndDragSetWholeNumbersAndMoveFillAndHandle) {
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->onValueChanged.bindings.push_back(bindingTo(&p->object(), "Count"));

    tap(at(0.3f));
    EXPECT_EQ(slider->value, 3);
    down(1, at(0.3f));  // same value: no event
    moveTo(1, at(0.75f));  // 7.5 rounds to 8
    EXPECT_EQ(slider->value, 8);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.8f);
    // The handle sits at the rounded value and not under the finger: 8 of 10 is x = 440 + 320 =
    // 760, while the finger is at 740.
    EXPECT_FLOAT_EQ(slider->handleRect->screenRect().center().x, at(0.8f).x);
    moveTo(1, {2000, 800});  // dragging past the end, and off the slider, holds at the end
    EXPECT_EQ(slider->value, 10);
    up(1, {2000, 800});
    EXPECT_EQ(p->calls, (std::vector<std::string>{"Count 3", "Count 8", "Count 10"}));
}

// A binding and a code listener hang on the same event and must hear the same values, after
// clamping.
TEST_F(UiSliderTest, ValuesAreClampedAndChangesNotified) {
    slider->minValue = -1;
    slider->maxValue = 1;
    slider->onValueChanged.bindings.push_back(bindingTo(&p->object(), "Amount"));
    std::vector<float> heard;
    slider->onValueChanged.addListener([&](float v) { heard.push_back(v); });

    // A quarter of the way from -1 to 1 is -1 + 0.25 * 2 = -0.5.
    tap(at(0.25f));
    EXPECT_FLOAT_EQ(slider->value, -0.5f);
    slider->SetValue(5);
    EXPECT_FLOAT_EQ(slider->value, 1);
    // The value is already 1 after the clamp, so this is silent, as is the call below it. That
    // leaves two events in all.
    slider->SetValue(1);
    slider->setValueWithoutNotify(0);
    // 0 lies halfway between -1 and 1, so the normalized value is (0 + 1) / 2 = 0.5.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
    EXPECT_EQ(heard, (std::vector<float>{-0.5f, 1}));
    EXPECT_EQ(p->calls, (std::vector<std::string>{"Amount -0.500000", "Amount 1.000000"}));
}

// Sums the triangles, three vertices each, as half the cross product of two edges. The absolute
// value makes the winding irrelevant, and triangles that overlap count twice, so a mesh that
// covers a part double gives too large a sum.
float area(const std::vector<UIVertex>& v) {
    float a = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        vec2 e1 = v[i + 1].position - v[i].position, e2 = v[i + 2].position - v[i].position;
        a += std::abs(e1.x * e2.y - e1.y * e2.x) / 2;
    }
    return a;
}

// A point is in a triangle when it lies on the same side of all three edges. Both signs are
// accepted, so either winding works, and a point on an edge counts as covered. A triangle
// collapsed to a single point has all three sides 0 and would cover everything, so the empty case
// below also fails if such triangles are emitted.
bool covers(const std::vector<UIVertex>& v, vec2 p) {
    auto side = [](vec2 a, vec2 b, vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        float d1 = side(v[i].position, v[i + 1].position, p), d2 = side(v[i + 1].position, v[i + 2].position, p),
              d3 = side(v[i + 2].position, v[i].position, p);
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}

TEST(UiImageFillTest, FillAmountCutsTheImageByItsMethod) {
    // The expected area is a share of the whole rectangle. A negative inside.x means there is no
    // point to check inside; the outside point is checked for every case.
    struct Case {
        const char* what;
        ImageType type;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount, area;
        vec2 inside, outside;
    };
    using enum FillMethod;
    // The y axis points up. A quarter turn clockwise from the top fills the upper right quadrant,
    // so (75, 75) is covered and (25, 75) is not. An eighth ends exactly at the corner: the
    // triangle (50, 50), (50, 100), (100, 100) has area 50 * 50 / 2 = 1250, or 0.125 of 10000. For
    // the nearly full case the gap lies just left of the top, where (49.5, 99) falls into it and
    // (45, 90) does not.
    const Case cases[] = {
        {"simple images ignore the fill", ImageType::Simple, Horizontal, 0, true, 0.25f, 1, {90, 50}, {-1, -1}},
        {"horizontal from the left", ImageType::Filled, Horizontal, 0, true, 0.25f, 0.25f, {10, 50}, {30, 50}},
        {"horizontal from the right", ImageType::Filled, Horizontal, 1, true, 0.25f, 0.25f, {90, 50}, {70, 50}},
        {"vertical from the bottom", ImageType::Filled, Vertical, 0, true, 0.5f, 0.5f, {50, 25}, {50, 75}},
        {"radial from the top, clockwise", ImageType::Filled, Radial360, 2, true, 0.25f, 0.25f, {75, 75}, {25, 75}},
        {"radial from the top, anticlockwise", ImageType::Filled, Radial360, 2, false, 0.25f, 0.25f, {25, 75}, {75, 75}},
        {"radial half from the bottom, clockwise", ImageType::Filled, Radial360, 0, true, 0.5f, 0.5f, {25, 50}, {75, 50}},
        {"radial eighth up to a corner", ImageType::Filled, Radial360, 2, true, 0.125f, 0.125f, {60, 90}, {90, 60}},
        // Area is not linear in the angle: the missing 3.6 degrees leave a triangle of 50 * 50 tan(3.6) / 2.
        {"radial nearly full", ImageType::Filled, Radial360, 2, true, 0.99f, 0.992136f, {45, 90}, {49.5f, 99}},
        {"empty", ImageType::Filled, Radial360, 2, true, 0, 0, {-1, -1}, {50, 50}},
        {"over full clamps", ImageType::Filled, Horizontal, 0, true, 1.5f, 1, {99, 99}, {101, 50}},
    };
    const Rect rect{{0, 0}, {100, 100}};
    for (const Case& c : cases) {
        Image image;
        image.imageType = c.type;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.fillAmount = c.amount;
        std::vector<UIVertex> tris;
        appendImageTriangles(image, rect, tris);
        // Divided by the 100 x 100 rectangle's area, to compare with the share in the table.
        EXPECT_NEAR(area(tris) / 10000, c.area, 1e-4) << c.what;
        if (c.inside.x >= 0) {
            EXPECT_TRUE(covers(tris, c.inside)) << c.what;
        }
        EXPECT_FALSE(covers(tris, c.outside)) << c.what;
    }
}

// Half a fill must show the left half of the texture and not squeeze the whole texture into it, so
// u stops at 0.5. The rectangle starts at y 20 and is 50 high, which puts its top edge at 70.
TEST(UiImageFillTest, TextureCoordinatesFollowTheCutAndTheTopRow) {
    Image image;
    image.imageType = ImageType::Filled;
    image.fillMethod = FillMethod::Horizontal;
    image.fillAmount = 0.5f;
    std::vector<UIVertex> tris;
    appendImageTriangles(image, {{10, 20}, {100, 50}}, tris);
    for (const UIVertex& v : tris) {
        EXPECT_LE(v.uv.x, 0.5f + 1e-6f);
        if (v.position.y == 70) {
            EXPECT_EQ(v.uv.y, 0) << "the texture's top row at the top";
        }
    }
    // The largest rectangle of the given width to height ratio that fits, with the spare room
    // split by the last argument. Ratio 1 in 200 x 100 gives 100 x 100 with 100 to spare in x: 0.5
    // moves it by 50 and 0 leaves it at the left. Ratio 2 in 100 x 100 gives 100 x 50, moved up by
    // 25.
    EXPECT_EQ(fitAspect({{0, 0}, {200, 100}}, 1, vec2(0.5f)), (Rect{{50, 0}, {100, 100}}));
    EXPECT_EQ(fitAspect({{0, 0}, {200, 100}}, 1, vec2(0)), (Rect{{0, 0}, {100, 100}}));
    EXPECT_EQ(fitAspect({{0, 0}, {100, 100}}, 2, vec2(0.5f)), (Rect{{0, 25}, {100, 50}}));
}

// The last argument of crossFadeAlpha chooses the clock: true for real time, false for game time,
// which timeScale slows or stops.
TEST_F(UiControlsTest, CrossFadeAlphaRunsOnGameTimeOrRealTime) {
    SceneObject* root = canvas();
    Image* black = image("Black", root, {0, 0}, {100, 100});
    Text* caption = element("Caption", root, {0, 0}, {100, 100})->add<Text>();
    black->crossFadeAlpha(0, 1, false);
    caption->color.w = 0;
    caption->crossFadeAlpha(1, 0.5f, true);
    // Thirty frames are half a second: halfway through the one second fade, and the whole of the
    // half second one.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_NEAR(black->color.w, 0.5f, 1e-3);
    EXPECT_NEAR(caption->color.w, 1, 1e-6);

    world->time.timeScale = 0;  // paused: the game-time fade holds, a real-time one runs
    caption->crossFadeAlpha(0, 0.5f, true);
    for (int i = 0; i < 15; ++i) frame();
    EXPECT_NEAR(black->color.w, 0.5f, 1e-3);
    EXPECT_NEAR(caption->color.w, 0.5f, 1e-3);
    // The paused fade goes on from 0.5 and needs just the half second it had left.
    world->time.timeScale = 1;
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(black->color.w, 0);
    EXPECT_EQ(caption->color.w, 0);

    // A new fade takes over from the running one.
    black->crossFadeAlpha(1, 1, false);
    for (int i = 0; i < 30; ++i) frame();
    black->crossFadeAlpha(0, 0.25f, false);
    for (int i = 0; i < 15; ++i) frame();
    EXPECT_EQ(black->color.w, 0);
    // The replaced fade would have had time to raise the alpha again; it must stay at 0.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(black->color.w, 0);

    // No duration, or an inactive object: at once.
    black->crossFadeAlpha(0.3f, 0, false);
    EXPECT_EQ(black->color.w, 0.3f);
    // Switching off the canvas makes the image inactive through its parent, which is enough for
    // the fade to be applied at once.
    root->setActive(false);
    black->crossFadeAlpha(0.8f, 2, false);
    EXPECT_EQ(black->color.w, 0.8f);
}

// The press looks a control up by name and then taps where it is. Its result says whether there
// was a visible control to press, not whether the control got the click.
TEST_F(UiControlsTest, RunnerPressClicksVisibleControlsByName) {
    auto& press = Hooks::pressControl();
    ASSERT_TRUE(press) << "the interface provides the runner's press";
    UiProbe* p = probe();
    SceneObject* root = canvas();
    auto button = [&](const char* name, vec2 at) {
        Image* img = image(name, root, at, {100, 60});
        // The button's x offset is the bound argument, so the recorded call tells which button was
        // clicked.
        img->object().add<Button>()->onClick.bindings.push_back(bindingTo(&p->object(), "Count", int(at.x)));
        return &img->object();
    };
    button("Play", {-300, 0});
    button("Shop", {300, 0});
    // Made after the button and larger, 200 x 200 over 100 x 60, so it takes any tap meant for the
    // shop.
    image("Cover", root, {300, 0}, {200, 200});  // over the shop button
    button("Hidden", {0, 200})->setActive(false);

    EXPECT_TRUE(press(*world, "Play"));
    EXPECT_EQ(p->calls, std::vector<std::string>{"Count -300"});
    EXPECT_TRUE(press(*world, "Shop")) << "it exists, but the cover takes the tap";
    EXPECT_FALSE(press(*world, "Cover")) << "an image is not a control";
    EXPECT_FALSE(press(*world, "Hidden"));
    EXPECT_FALSE(press(*world, "Missing"));
    // Still the one call from Play: the covered button and the three refused presses added none.
    EXPECT_EQ(p->calls.size(), 1u);
    frame();
    // White is the tint of a button at rest, so the press has also been released.
    EXPECT_EQ(scene->find("Play")->get<Button>()->stateColor(), vec4(1)) << "nothing stays pressed";
}

// A binding whose target lies inside the copied object must point to the same part of the copy. A
// listener added in code stays with the original.
TEST_F(UiControlsTest, SpawnedCopiesKeepBindingsToTheirOwnPartsButNotCodeListeners) {
    SceneObject* root = canvas();
    SceneObject* original = element("Offer", root, {0, 0}, {100, 100});
    original->add<Image>();
    auto* probeInside = scene->create("Probe", original)->add<UiProbe>();
    auto* button = original->add<Button>();
    button->onClick.bindings.push_back(bindingTo(&probeInside->object(), "Hit"));
    int listened = 0;
    button->onClick.addListener([&] { ++listened; });
    // The original and the copy share the same place on screen. With the original off, the tap can
    // reach only the copy.
    original->setActive(false);

    SceneObject* copy = scene->instantiate(*original, vec3(0), quat(1, 0, 0, 0), root);
    copy->setActive(true);
    tap({640, 360});
    EXPECT_EQ(copy->findChild("Probe")->get<UiProbe>()->calls, std::vector<std::string>{"Hit"});
    EXPECT_TRUE(probeInside->calls.empty());
    EXPECT_EQ(listened, 0);
}

// Loads a scene from JSON written for the test, in a data folder of its own, into a world with the
// interface as its one added service.
class UiSceneDataTest : public testing::Test {
protected:
    // The process id keeps test programs that run at the same time out of each other's folder.
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("orvella-ui-" + std::to_string(getpid()));
    std::unique_ptr<World> world;

    // Wraps the given objects in a scene file, loads it into a new world and returns the loader's
    // errors. It can be called repeatedly: each call overwrites the file and replaces the world.
    std::vector<std::string> load(const std::string& objects) {
        std::filesystem::create_directories(root / "scenes");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the scene is loaded.
        std::ofstream(root / "scenes" / "UiData.json") << R"({"objects": [)" << objects << "]}";
        WorldConfig config = testConfig(false);
        // The scene name is looked up under this root, so it has to be set before the world is
        // built.
        config.dataRoot = root;
        world = std::make_unique<World>(config);
        world->addService(std::make_unique<UIService>(*world));
        std::vector<std::string> errors;
        world->loadSceneNow("UiData", &errors);
        return errors;
    }
    void TearDown() override { std::filesystem::remove_all(root); }
};

TEST_F(UiSceneDataTest, MenuWrittenAsDataLoadsAndWorks) {
    // The toggle refers to its check mark by path before that object appears in the data, so
    // loading without errors needs references to be resolved once the objects exist. The ref to
    // Probe gives just a name.
    auto errors = load(R"(
      {"name": "Probe", "components": [{"type": "UiProbe"}]},
      {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
       "children": [
        {"name": "Play", "components": [
           {"type": "RectTransform", "anchoredPosition": [0, 100], "sizeDelta": [300, 80]},
           {"type": "Image", "color": [0.2, 0.2, 0.2, 0.9]},
           {"type": "Button", "pressedColor": [0.5, 0.5, 0.5],
            "onClick": [{"target": {"ref": "Probe"}, "call": "UiProbe.Hit"}]}],
         "children": [
           {"name": "Label", "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
              {"type": "Text", "text": "PLAY", "fontSize": 32, "alignment": "MiddleCenter", "bold": true}]}]},
        {"name": "Vibration", "components": [
           {"type": "RectTransform", "anchoredPosition": [0, -100], "sizeDelta": [60, 60]},
           {"type": "Image"},
           {"type": "Toggle", "isOn": false, "graphic": {"ref": "Canvas/Vibration/Check"},
            "onValueChanged": [{"target": {"ref": "Probe"}, "call": "UiProbe.Flag"}]}],
         "children": [{"name": "Check", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
        {"name": "Timer", "components": [{"type": "RectTransform"},
           {"type": "Image", "imageType": "Filled", "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0.5}]}
       ]}
    )");
    // The message after << is evaluated only on failure, so front() is not called on an empty
    // list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    Scene& s = *world->scene();
    EXPECT_EQ(s.find("Timer")->get<Image>()->imageType, ImageType::Filled);
    EXPECT_EQ(s.find("Label")->get<Text>()->alignment, TextAnchor::MiddleCenter);

    // The finger goes down in one frame and up in the next, since a click needs both. The world is
    // stepped by hand because this class is not built on UiFixture.
    auto tapAt = [&](vec2 p) {
        world->input.beginFrame();
        world->input.touchBegin(1, p);
        world->step(1.0f / 60);
        world->input.beginFrame();
        world->input.touchEnd(1, p);
        world->step(1.0f / 60);
    };
    // Offsets count from the screen's centre at (640, 360), with y upwards: the button at +100 is
    // at 460 and the toggle at -100 is at 260.
    tapAt({640, 460});  // on the label: the button takes the click
    tapAt({640, 260});
    EXPECT_EQ(s.find("Probe")->get<UiProbe>()->calls, (std::vector<std::string>{"Hit", "Flag true"}));
}

// Each case holds a single mistake and must give exactly one error. Only a part of the message is
// compared, so the rest of its wording may change.
TEST_F(UiSceneDataTest, MistakesAreReportedWithTheField) {
    struct Case {
        const char* component;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"type": "Text", "alignment": "Middle"})", "expected one of UpperLeft"},
        {R"({"type": "Image", "imageType": 1})", "expected one of Simple, Filled"},
        {R"({"type": "Button", "onClick": {"call": "UiProbe.Hit"}})", "expected a list"},
        {R"({"type": "Button", "onClick": [{"call": "UiProbe.Missing"}]})", "has no operation 'Missing'"},
    };
    for (const Case& c : cases) {
        auto errors = load(std::string(R"({"name": "Bad", "components": [)") + c.component + "]}");
        ASSERT_EQ(errors.size(), 1u) << c.component;
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
}

// Here the world creates its services itself, while the scene data tests above switch that off and
// add the interface by hand.
TEST(UiServiceTest, EveryWorldWithServicesHasTheInterface) {
    auto w = makeWorld(true);
    EXPECT_NE(w->service<UIService>(), nullptr);
}

}  // namespace
}  // namespace orv::test
