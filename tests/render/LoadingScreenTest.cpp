// The "Loading" frame shown while a scene loads.
#include "GlFixture.h"
#include "engine/platform/LoadingScreen.h"

namespace orv::test {
namespace {

TEST_F(GlTest, TheLoadingFrameIsLightTextInTheMiddleOfBlack) {
    LoadingScreen loading(*world, *window);
    loading.draw();
    Pixels p = readScreen();
    savePng(p, picture("loading"));
    int lit = 0, litOutsideMiddle = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            if (p.at(x, y)[0] < 128) continue;
            ++lit;
            // The middle is half the screen wide and about a quarter high: on a 320 by 180 frame,
            // less than 80 pixels from x = 160 and less than 22 from y = 90. One bright pixel
            // beyond that fails the test.
            const bool middle = std::abs(x - p.width / 2) < p.width / 4 && std::abs(y - p.height / 2) < p.height / 8;
            litOutsideMiddle += !middle;
        }
    EXPECT_GT(lit, 50) << "the word is drawn";
    EXPECT_EQ(litOutsideMiddle, 0) << "in the middle, on black";
    EXPECT_EQ(vec3(rgb(p, {0, 0})), vec3(0));
}

}  // namespace
}  // namespace orv::test
