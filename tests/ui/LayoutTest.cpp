// Element rectangles from anchors, pivot and size, at several screen sizes.
#include "UiFixture.h"

namespace orv::test {
namespace {

using UiLayoutTest = UiFixture;

// Checks the four numbers one by one, so a failure shows which side is off, and what names the
// table row and screen. The 1e-3 tolerance absorbs float rounding from the canvas scale.
void expectRect(const Rect& r, vec2 min, vec2 size, const std::string& what) {
    EXPECT_NEAR(r.x(), min.x, 1e-3) << what;
    EXPECT_NEAR(r.y(), min.y, 1e-3) << what;
    EXPECT_NEAR(r.width(), size.x, 1e-3) << what;
    EXPECT_NEAR(r.height(), size.y, 1e-3) << what;
}

TEST_F(UiLayoutTest, AnchorsPivotAndSizePlaceElementsAtEveryScreenSize) {
    struct Case {
        const char* what;
        vec2 anchorMin, anchorMax, pivot, position, size;
        // Expected rectangle in canvas units of a 1280 x 720 reference, bottom-left origin.
        vec2 min, extent;
    };
    // The pivot lands on the anchor point plus the position, and the size is the span between the
    // anchors plus the size given. Top-right row: the anchor (1280, 720) moved by -10 puts the
    // pivot at (1270, 710), so a 50 unit box starts at (1220, 660). Stretched row: 1280 x 720 plus
    // (-40, -40) leaves 1240 x 680, centred, with 20 units free on each side.
    const Case cases[] = {
        {"centred", vec2(0.5f), vec2(0.5f), vec2(0.5f), {0, 0}, {200, 100}, {540, 310}, {200, 100}},
        {"bottom-left corner", vec2(0), vec2(0), vec2(0), {20, 30}, {100, 50}, {20, 30}, {100, 50}},
        {"top-right corner, pivot at its own corner", vec2(1), vec2(1), vec2(1), {-10, -10}, {50, 50}, {1220, 660}, {50, 50}},
        {"stretched with a 20 unit margin", vec2(0), vec2(1), vec2(0.5f), {0, 0}, {-40, -40}, {20, 20}, {1240, 680}},
        {"bar along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}, {0, 0}, {1280, 80}},
        {"pivot off centre moves the box, not the anchor", vec2(0.5f), vec2(0.5f), {0, 1}, {0, 0}, {100, 40}, {640, 320}, {100, 40}},
    };
    SceneObject* root = canvas();
    root->get<Canvas>()->referenceResolution = {1280, 720};
    // All three screens have the reference's 16:9 shape, so width and height give the same ratio:
    // 1, 0.5 and 1.5.
    for (vec2 screen : {vec2(1280, 720), vec2(640, 360), vec2(1920, 1080)}) {
        world->input.setScreenSize(screen);
        const float k = screen.x / 1280;  // the canvas matches the width
        for (const Case& c : cases) {
            SceneObject* o = element(c.what, root, c.position, c.size, c.anchorMin, c.anchorMax, c.pivot);
            std::string what = std::string(c.what) + " at " + std::to_string(int(screen.x));
            // Read straight after element(), with no step between, so layout has to follow the
            // fields at once. The screen rectangle grows with k, but the local one stays in canvas
            // units from the pivot: (-100, -50) for the centred box at every screen size.
            expectRect(o->get<RectTransform>()->screenRect(), c.min * k, c.extent * k, what);
            expectRect(o->get<RectTransform>()->rect(), -c.pivot * c.extent, c.extent, what + " (local)");
            scene->destroy(o);
        }
        frame();
    }
}

TEST_F(UiLayoutTest, CanvasScaleBlendsWidthAndHeightRatios) {
    Canvas* c = canvas()->get<Canvas>();
    c->referenceResolution = {1280, 720};
    struct Case {
        vec2 screen;
        float match, scale;
    };
    // Match 0 takes the width ratio and 1 the height ratio. 1280 x 1440 gives ratios 1 and 2, so
    // 0.5 yields the square root of 2, not 1.5. 2400 x 1080 at match 1 gives 1080 / 720 = 1.5 and
    // ignores the width.
    const Case cases[] = {
        {{1280, 720}, 0, 1},       {{2560, 1440}, 0.5f, 2},           {{1280, 1440}, 0, 1},
        {{1280, 1440}, 1, 2},      {{1280, 1440}, 0.5f, std::sqrt(2.0f)},  // geometric mean of 1 and 2
        {{2400, 1080}, 1, 1.5f},   {{0, 0}, 0, 1},                    // a minimised window keeps a usable scale
    };
    for (const Case& k : cases) {
        c->matchWidthOrHeight = k.match;
        EXPECT_NEAR(c->scaleFactor(k.screen), k.scale, 1e-4) << k.screen.x << "x" << k.screen.y << " match " << k.match;
    }
}

TEST_F(UiLayoutTest, ChildrenLayOutInTheirParentAndScaleWithIt) {
    SceneObject* root = canvas();
    SceneObject* panel = element("Panel", root, {100, 0}, {400, 200});  // centred, moved right
    SceneObject* child = element("Child", panel, {0, 0}, {-20, -20}, vec2(0), vec2(1));
    SceneObject* bare = scene->create("NoRectTransform", panel);  // fills its parent
    // The panel's pivot is at (740, 360), so its 400 x 200 box starts at (540, 260). The child
    // spans it less 20 units each way, which insets it by 10 per side.
    expectRect(child->get<RectTransform>()->screenRect(), {550, 270}, {380, 180}, "stretched child");
    expectRect(layoutOf(*bare).screenRect(), {540, 260}, {400, 200}, "object without a RectTransform");

    panel->setLocalScale({2, 2, 1});  // about the panel's pivot, children included
    // Doubling around (740, 360) gives 800 x 400 from (340, 160). The child's 10 unit inset
    // doubles to 20 as well.
    expectRect(panel->get<RectTransform>()->screenRect(), {340, 160}, {800, 400}, "scaled panel");
    expectRect(child->get<RectTransform>()->screenRect(), {360, 180}, {760, 360}, "child of the scaled panel");
    EXPECT_EQ(child->get<RectTransform>()->rect().size, vec2(380, 180)) << "own units are not scaled";
}

TEST_F(UiLayoutTest, ScreenPointsMapToLocalPointsAroundThePivot) {
    world->input.setScreenSize({640, 360});  // canvas scale 0.5
    SceneObject* root = canvas();
    // A stick area at the bottom left: 300 x 300 units, pivot at its centre.
    auto* stick = element("Stick", root, {200, 200}, {300, 300}, vec2(0), vec2(0))->get<RectTransform>();
    struct Case {
        vec2 screen, local;
    };
    const Case cases[] = {
        {{100, 100}, {0, 0}},        // the pivot
        {{175, 100}, {150, 0}},      // the right edge: 75 pixels are 150 units
        {{100, 25}, {0, -150}},      // the bottom edge
        {{400, 300}, {600, 400}},    // far outside still maps
    };
    for (const Case& c : cases) {
        // Starts at a value no row expects, so a call that returns true without writing the result
        // still fails.
        vec2 local{-1};
        ASSERT_TRUE(stick->screenPointToLocalPointInRectangle(c.screen, local));
        EXPECT_NEAR(local.x, c.local.x, 1e-3) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(local.y, c.local.y, 1e-3) << c.screen.x << "," << c.screen.y;
    }
    // At scale 0.5 the stick covers pixels 25 to 175 on both axes.
    EXPECT_TRUE(stick->containsScreenPoint({30, 30}));
    EXPECT_FALSE(stick->containsScreenPoint({175, 100})) << "the high edges are outside";

    // With no width left, a screen x no longer corresponds to one local x, so the call has to
    // report failure.
    stick->object().setLocalScale({0, 1, 1});
    vec2 local;
    EXPECT_FALSE(stick->screenPointToLocalPointInRectangle({100, 100}, local)) << "a collapsed element maps nothing";
}

}  // namespace
}  // namespace orv::test
