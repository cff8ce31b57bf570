// The ending scene after the main door: who stands on the doorstep, by the
// options and the teddy's fate, and the way back to the menu.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "escapes/DoorEnd.h"
#include "support/TestWorld.h"

namespace orv::test {
namespace {

// Writes three settings into a fresh world, loads the ending scene and reads back which objects
// are active, then follows the scene on the clock until it turns into the menu. start() builds a
// new world on each call, so no table row inherits settings or objects from the row before. The
// settings go into the store before the load, and the checks follow two frames later.
struct Ending : testing::Test {
    std::unique_ptr<World> world;
    void start(int orvella, int grandpa, int teddied) {
        world = makeWorld(true);
        world->settings().writeInt("Orvella", orvella);
        world->settings().writeInt("Grandpa", grandpa);
        world->settings().writeInt("Teddied", teddied);
        ASSERT_TRUE(world->loadSceneNow("EndScene"));
        run(*world, 2, 1.0f / 60);
    }
    bool shown(const char* path) { return world->scene()->findPath(path)->activeInHierarchy(); }
};

TEST_F(Ending, WhoStandsOnTheDoorstep) {
    // Only the listed paths are checked. In the last row, {1, 2, 1}, the teddy displaces both of
    // Grandpa's props: TeddyGrandpa shows, Shotgun and Cane do not.
    struct Case {
        int orvella, grandpa, teddied;
        std::vector<const char*> shownPaths, hiddenPaths;
    } cases[] = {
        {1, 0, 0, {"Doorstep/OrvellaNormal", "CameraRig/Cam1"}, {"Grandpa", "Doorstep/OrvellaTeddy", "CameraRig/Cam2"}},
        {1, 1, 0, {"Doorstep/OrvellaNormal", "Grandpa", "Grandpa/Cane"}, {"Grandpa/Shotgun"}},
        {1, 2, 0, {"Grandpa", "Grandpa/Shotgun"}, {"Grandpa/Cane"}},
        {0, 0, 1, {"Doorstep/TeddyGround", "Doorstep/OrvellaPractice"}, {"Doorstep/OrvellaNormal", "Grandpa"}},
        {0, 0, 0, {"Doorstep/OrvellaPractice"}, {"Doorstep/TeddyGround"}},
        {1, 0, 1, {"Doorstep/OrvellaTeddy", "Doorstep/OrvellaTeddy/TeddyHeld", "CameraRig/Cam2"},
         {"CameraRig/Cam1", "Doorstep/OrvellaNormal"}},
        {1, 2, 1, {"Doorstep/OrvellaTeddy", "Grandpa", "Grandpa/TeddyGrandpa"},
         {"Doorstep/OrvellaTeddy/TeddyHeld", "Grandpa/Shotgun", "Grandpa/Cane"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Orvella " << c.orvella << ", Grandpa " << c.grandpa << ", Teddied "
                                        << c.teddied);
        start(c.orvella, c.grandpa, c.teddied);
        for (const char* p : c.shownPaths) EXPECT_TRUE(shown(p)) << p;
        for (const char* p : c.hiddenPaths) EXPECT_FALSE(shown(p)) << p;
        // The Grandpa setting has no say here: {1, 0, 1} and {1, 2, 1} must both dance, {0, 0, 1}
        // must not.
        const bool dancing = world->scene()->findPath("Grandpa")->get<Animation>()->isPlaying("dancing");
        EXPECT_EQ(dancing, c.orvella == 1 && c.teddied == 1) << "Grandpa dances when the teddy came home";
    }
}

// Ten seconds on the doorstep, two of the camera closing in, the dark, and the menu.
TEST_F(Ending, TheEndingReturnsToTheMenu) {
    start(1, 0, 0);
    // Read after start() has run its two frames, about 0.033 s, which the tolerance of 0.05 s
    // below absorbs.
    const double begun = world->time.time;
    Animation* rig = world->scene()->findPath("CameraRig")->get<Animation>();
    double moved = -1;
    ASSERT_GE(runUntil(*world, [&] {
        // Keeps the first moment only. Once moved is set, the short-circuit leaves rig alone,
        // which matters when the menu has replaced the scene that rig belongs to.
        if (moved < 0 && rig->isPlaying("OrvellaMoveCamera")) moved = world->time.time - begun;
        return world->scene()->name() == "Menu";
    }, 20, 1.0f / 60), 0);
    EXPECT_NEAR(moved, 10, 0.05);
    EXPECT_NEAR(world->time.time, 15, 0.1) << "the menu comes 15 s after the ending starts";
}

}  // namespace
}  // namespace orv::test
