// The first start on a desktop: the brightness calibration, the quality a
// machine without a graphics card starts at, and where the caches go.
#include <fstream>

#include "engine/nav/NavCache.h"
#include "engine/ui/UIService.h"
#include "game/Brightness.h"
#include "menu/MenuFixture.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

// Loads the menu under different starting conditions and checks what reaches the screen, the
// running app's values and the settings store. The fixture's tests go through load(), so
// conditions such as firstStart or stored settings have to be set before it, and a frame or two is
// run before results are read. The folder tests need no fixture: they work on the environment and
// on temporary directories, which they clean up themselves.
struct FirstStartTest : MenuScene {
    // A failed ASSERT returns only from this helper, so the calling test carries on with its next
    // line.
    void press(const std::string& control) {
        ASSERT_TRUE(world->service<UIService>()->pressControl(control)) << control;
        run(*world, 1);
    }
    Slider* slider(const std::string& name) { return find(name)->get<Slider>(); }
};

TEST_F(FirstStartTest, TheCalibrationAsksOnceAndKeepsWhatThePlayerChose) {
    firstStart = true;
    load();
    SceneObject* page = find("CalibrationP");
    ASSERT_TRUE(page->activeSelf()) << "a first start asks for the brightness";
    // Fails only if the press is accepted and SecondP is then showing; a refused press
    // short-circuits the second check.
    EXPECT_FALSE(world->service<UIService>()->pressControl("PlayButton") && find("SecondP")->activeSelf())
        << "the calibration covers the menu";
    auto* symbol = find("CalibrationSymbol")->get<Image>();
    const float darkSign = symbol->color.x;

    slider("CalibrationSlider")->SetValue(2);
    run(*world, 1);
    EXPECT_EQ(world->app.gamma, 2);
    EXPECT_GT(symbol->color.x, darkSign + 0.1f) << "the sign shows as the picture would";
    // The sign's colour is 0.04 passed through shownBrightness at the slider's gamma of 2, so it
    // has to follow the slider within the one frame run above.
    EXPECT_NEAR(symbol->color.x, shownBrightness(0.04f, 2), 1e-5f);
    EXPECT_FALSE(store().has("Gamma")) << "nothing kept before Done";
    EXPECT_EQ(slider("BrightnessSlider")->value, 2) << "the settings page's slider follows";

    press("BrightnessDone");
    EXPECT_FALSE(page->activeSelf());
    EXPECT_EQ(store().readFloat("Gamma", -1), 2);

    // The next start: no calibration, the brightness as chosen.
    world->app.gamma = 1;
    // The app's gamma was put back to 1, so the 2 expected below can come only from what Done
    // stored.
    load();
    EXPECT_FALSE(find("CalibrationP")->activeSelf());
    EXPECT_EQ(world->app.gamma, 2);
    EXPECT_EQ(slider("BrightnessSlider")->value, 2);
    slider("BrightnessSlider")->SetValue(0.8f);
    EXPECT_FLOAT_EQ(store().readFloat("Gamma", -1), 0.8f) << "the settings page's slider keeps its choice at once";
}

TEST_F(FirstStartTest, OnlyANewPlayerOnSoftwareGlStartsAtTheLowestQuality) {
    struct Case {
        const char* name;
        bool software, existing;
        int quality;
    } cases[] = {{"new, software GL", true, false, 0},
                 {"new, graphics card", false, false, 3},
                 {"existing file, software GL", true, true, 2}};
    // The stored 2 differs from both new-player results, 0 and 3, so the last case shows that an
    // existing choice survives even on software GL.
    for (const Case& c : cases) {
        world = makeWorld(true);
        world->app.softwareRenderer = c.software;
        if (c.existing) {
            store().writeInt("NewPlayer", 1);
            store().writeInt("Quality", 2);
        }
        load();
        run(*world, 2);
        EXPECT_EQ(store().readInt("Quality"), c.quality) << c.name;
        EXPECT_EQ(world->app.qualityLevel, c.quality) << c.name;
    }
}

TEST(DesktopFolders, TheCacheFollowsXdgCacheHomeAndTheOldNavigationCacheGoes) {
    const char* oldXdg = std::getenv("XDG_CACHE_HOME");
    // Copied because setenv may invalidate the pointer getenv returned.
    const std::string saved = oldXdg ? oldXdg : "";
    ::setenv("XDG_CACHE_HOME", "/cache/x", 1);
    EXPECT_EQ(SettingsStore::userCacheDir(), fs::path("/cache/x/orvella"));
    ::setenv("XDG_CACHE_HOME", "relative", 1);
    // A relative XDG_CACHE_HOME is ignored in favour of .cache under HOME, which must be set here.
    EXPECT_EQ(SettingsStore::userCacheDir(), fs::path(std::getenv("HOME")) / ".cache" / "orvella");
    if (oldXdg) ::setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_CACHE_HOME");

    const fs::path data = fs::temp_directory_path() / ("orvella-old-data-" + std::to_string(::getpid()));
    fs::create_directories(data / "navcache");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // removal.
    std::ofstream(data / "navcache" / "Scene-0123456789abcdef.bin") << "old bake";
    std::ofstream(data / "settings.json") << "{}\n";
    EXPECT_TRUE(removeOldNavCache(data));
    EXPECT_FALSE(fs::exists(data / "navcache"));
    EXPECT_TRUE(fs::exists(data / "settings.json")) << "the settings stay";
    EXPECT_FALSE(removeOldNavCache(data)) << "nothing left to remove";
    fs::remove_all(data);
}

TEST(DesktopFolders, AShippedSceneBakesIntoTheCacheFolderOnly) {
    const fs::path root = fs::temp_directory_path() / ("orvella-cache-" + std::to_string(::getpid()));
    WorldConfig c = testConfig(true);
    c.userDataDir = root / "data";
    c.cacheDir = root / "cache";
    {
        // The inner scope destroys the world before the folders are inspected.
        World world(c);
        ASSERT_TRUE(world.loadSceneNow("Menu"));
    }
    std::vector<fs::path> bakes;
    for (const auto& e : fs::directory_iterator(root / "cache" / "navcache")) bakes.push_back(e.path());
    ASSERT_EQ(bakes.size(), 1u);
    // rfind from position 0 can match only at the start, making this a prefix test.
    EXPECT_EQ(bakes[0].filename().string().rfind("Menu-", 0), 0u);
    EXPECT_FALSE(fs::exists(root / "data" / "navcache"));
    fs::remove_all(root);
}

}  // namespace
}  // namespace orv::test
