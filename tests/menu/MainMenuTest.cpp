// The menu's start steps, its every-frame mirror into the store, the locks and
// the coin shop, on the shipped "Menu" scene.
#include "engine/render/RenderSettings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/SettingsKeys.h"
#include "menu/MenuFixture.h"

namespace orv::test {
namespace {

using MainMenuTest = MenuScene;

// load() writes only the brightness into the fresh store, then loads the scene and runs one frame,
// so what is read below comes from the menu's start and its first mirror of the controls.
TEST_F(MainMenuTest, ABrandNewStoreGetsTheFirstRunDefaults) {
    load();
    SettingsStore& s = store();
    // The key and the value the first run must leave under it. Several expected values are 0,
    // which is why the loop also asks whether the key exists at all.
    struct Expect {
        const char* key;
        int value;
    } ints[] = {{keys::Diff, 1},       {keys::Orvella, 1},    {keys::Grandpa, 0}, {keys::Music, 1},
                {keys::FOV, 1},        {keys::CURVERSION, 2}, {keys::FPSCHOOSER, 1}, {keys::Quality, 3},
                {keys::SPE, 0},        {keys::RoboDesigns, 0}, {keys::Textures, 0}, {keys::EL, 0}};
    for (auto [key, value] : ints) {
        EXPECT_TRUE(s.has(key)) << key << " is mirrored from its control";
        // The fallback of -1 is no expected value, so a key that was never written cannot pass as
        // a stored 0.
        EXPECT_EQ(s.readInt(key, -1), value) << key;
    }
    EXPECT_FLOAT_EQ(s.readFloat(keys::Sensitivity), 14.0f);
    EXPECT_FLOAT_EQ(s.readFloat(keys::Coins), 0.0f);
    for (const keys::Price& p : keys::Prices) EXPECT_EQ(s.readInt(p.key), 0) << p.key;
    // With the markers at 1 the next start treats the player as a returning one and leaves the
    // stored choices alone.
    for (const char* marker : {keys::NewPlayer, keys::NewPlayerVER, keys::NewPlayerSENS, keys::NewPlayerSPE,
                               keys::NewPlayerVER5})
        EXPECT_EQ(s.readInt(marker), 1) << marker;
    EXPECT_EQ(menu->Diff_Text->text, "Difficulty - Normal");
    EXPECT_EQ(menu->FOV_Text->text, "Field of view (65f - Default)");
    EXPECT_EQ(menu->CoinAmount->text, "0");
    EXPECT_TRUE(find("OrvellaP")->activeSelf());
    EXPECT_FALSE(find("GrandpaP")->activeSelf());
    // The boxes count from 1 and the stored difficulty from 0: difficulty 1, Normal, lights
    // Box_Diff2, and Extreme, stored as 3, lights Box_Diff4.
    EXPECT_TRUE(find("Box_Diff2")->activeSelf());
    EXPECT_FALSE(find("Box_Diff1")->activeSelf());
}

TEST_F(MainMenuTest, EachFirstRunMarkerGuardsOnlyItsOwnGroup) {
    // A returning player without the version marker: only the version is reset.
    store().writeInt(keys::NewPlayer, 1);
    // Four of the five markers are set by hand. NewPlayerVER is the one left out, so its group is
    // the only one that may be reset.
    store().writeInt(keys::NewPlayerSENS, 1);
    store().writeInt(keys::NewPlayerSPE, 1);
    store().writeInt(keys::NewPlayerVER5, 1);
    // The difficulty, SPE and sensitivity written here differ from the first-run values 1, 0 and
    // 14, so a reset that reached too far would show up below.
    store().writeInt(keys::Diff, 2);
    store().writeInt(keys::CURVERSION, 0);
    store().writeInt(keys::VERC_BOUGHT, 1);
    store().writeInt(keys::SPE, 1);
    store().writeFloat(keys::Sensitivity, 5.0f);
    load();
    // The stored 0 has become 2, and the marker is now written, so this reset does not come again
    // at the next start.
    EXPECT_EQ(store().readInt(keys::CURVERSION), 2);
    EXPECT_EQ(store().readInt(keys::NewPlayerVER), 1);
    EXPECT_EQ(store().readInt(keys::Diff), 2);
    EXPECT_EQ(store().readInt(keys::SPE), 1);
    EXPECT_FLOAT_EQ(store().readFloat(keys::Sensitivity), 5.0f);
}

TEST_F(MainMenuTest, StoredOptionsComeBackIntoTheControls) {
    // Marks a returning player, so that the start keeps the options stored below.
    store().writeInt(keys::NewPlayer, 1);
    store().writeInt(keys::Outlines, 4);
    store().writeInt(keys::PresetChoosin, 6);
    // The options go up in steps of 5 degrees from 60, so option 7 is 60 + 7 * 5 = 95.
    store().writeInt(keys::FOV, 7);
    store().writeInt(keys::Chase, 9);  // out of range: left as the control had it, then repaired
    store().writeInt(keys::Grandpa, 2);  // the shotgun without its purchase: clamped to the cane
    store().writeInt(keys::GRANDPA_BOUGHT, 1);
    store().writeInt(keys::Dark, 1);
    store().writeFloat(keys::Coins, 1.5f);
    load();
    EXPECT_EQ(menu->Outine_Text->text, "Outlines (magenta)");
    // The label is one below the stored value here: 6 is shown as 5.
    EXPECT_EQ(menu->Preset_Text->text, "Item Preset Chooser (5)");
    EXPECT_EQ(menu->FOV_Text->text, "Field of view (95f)");
    // The control never took the 9, and the mirror wrote the control's own value back over it. A
    // bad stored number therefore lasts only until the first frame.
    EXPECT_EQ(store().readInt(keys::Chase), 0);
    EXPECT_EQ(store().readInt(keys::Grandpa), 1);
    EXPECT_EQ(menu->Grandpa_Text->text, "Grandpa (on with cane)");
    EXPECT_TRUE(find("GrandpaP")->activeSelf());
    // The figure must match the clamped value: Came belongs to value 1 and Shooty to value 2.
    EXPECT_TRUE(find("Came")->activeSelf());
    EXPECT_FALSE(find("Shooty")->activeSelf());
    EXPECT_TRUE(RenderSettings::of(*world->scene()).fog) << "dark mode fogs the backyard";
    // The fraction is shown as it is, while a whole amount has no decimals, as the "0" of a new
    // store shows.
    EXPECT_EQ(menu->CoinAmount->text, "1.5");
}

TEST_F(MainMenuTest, BuyingNeedsTheWholePrice) {
    // The price is 3 coins. The cases lie just under it, exactly on it, where the purchase must
    // still go through and leave 0, and well above it, where 53.5 leaves 50.5.
    struct Case {
        float coins;
        bool bought;
        float left;
    } cases[] = {{2.5f, false, 2.5f}, {3.0f, true, 0.0f}, {53.5f, true, 50.5f}};
    for (const Case& c : cases) {
        // Each case gets a new world, so that coins, purchases and the message do not carry over.
        // It has to come before store() and load(), which both work on the current world, and
        // load() also renews the menu pointer that the old world took with it.
        world = makeWorld(true);
        store().writeFloat(keys::Coins, c.coins);
        load();
        menu->AttemptBuy_NM();
        run(*world, 1);
        SCOPED_TRACE(c.coins);
        // A refused purchase must change neither the purchase key nor the coins; a granted one
        // changes both.
        EXPECT_EQ(store().readInt(keys::NM_BOUGHT), c.bought ? 1 : 0);
        EXPECT_FLOAT_EQ(store().readFloat(keys::Coins), c.left);
        EXPECT_EQ(find("TextNotEnough")->activeSelf(), !c.bought) << "the not-enough message";
        EXPECT_EQ(find("NMBought")->activeSelf(), c.bought);
        EXPECT_EQ(find("PURCHASEDNM")->activeSelf(), c.bought) << "the nightmare toggle is offered once bought";
    }
}

TEST_F(MainMenuTest, TheNotEnoughMessageHidesItselfAfterItsTime) {
    load();
    // The store is new and holds 0 coins, so the purchase is refused and the message comes up.
    menu->AttemptBuy_IM();
    // One second, well inside the message's time.
    run(*world, 60);
    EXPECT_TRUE(find("TextNotEnough")->activeSelf());
    // Together with the first 60 frames this makes 3 s, which is past the end of the message.
    run(*world, 120);  // 4 / 1.7 s is about 2.35 s
    EXPECT_FALSE(find("TextNotEnough")->activeSelf());
}

TEST_F(MainMenuTest, ImpossibleAndTheShotgunRaiseTheirSliders) {
    // Exactly the sum of the two prices: both purchases go through and nothing is left.
    store().writeFloat(keys::Coins, 15);
    load();
    // Until Impossible is bought the slider ends at 3, Extreme.
    EXPECT_EQ(menu->Difficulty->maxValue, 3);
    // SetValue clamps to the slider's range, so asking for 4 gives 3.
    menu->Difficulty->SetValue(4);
    EXPECT_EQ(menu->Difficulty->value, 3) << "Impossible is not for sale yet";
    menu->AttemptBuy_IM();
    menu->AttemptBuy_SH();
    // The frame lets the menu raise the sliders' limits. Setting 4 and 2 before that could be
    // clamped to the old limits.
    run(*world, 1);
    EXPECT_EQ(menu->Difficulty->maxValue, 4);
    EXPECT_EQ(menu->Grandpa->maxValue, 2);
    EXPECT_TRUE(find("PURCHASEDIM")->activeSelf());
    EXPECT_FLOAT_EQ(store().readFloat(keys::Coins), 0);
    menu->Difficulty->SetValue(4);
    menu->Grandpa->SetValue(2);
    run(*world, 1);
    EXPECT_EQ(store().readInt(keys::Diff), 4);
    EXPECT_EQ(menu->Diff_Text->text, "Difficulty - Impossible");
    EXPECT_EQ(store().readInt(keys::Grandpa), 2);
    // The shotgun takes the cane's place; the two are not shown together.
    EXPECT_TRUE(find("Shooty")->activeSelf());
    EXPECT_FALSE(find("Came")->activeSelf());
}

TEST_F(MainMenuTest, GiveMoneyAddsFiftyAndTheHolidayDecorations) {
    store().writeFloat(keys::Coins, 1.5f);
    load();
    // 1.5 + 50 = 51.5: the gift is added to the coins and does not replace them.
    menu->GiveMoney();
    run(*world, 1);
    EXPECT_FLOAT_EQ(store().readFloat(keys::Coins), 51.5f);
    EXPECT_EQ(menu->CoinAmount->text, "51.5");
    // The gift also brings the decorations without any purchase, so both their bought mark and
    // their toggle are offered.
    EXPECT_TRUE(find("CHBought")->activeSelf());
    EXPECT_TRUE(find("PURCHASEDCH")->activeSelf());
}

TEST_F(MainMenuTest, ExtremeLocksOrvellaExtraLocksAndDarkOn) {
    load();
    // Orvella is on by default. She is switched off first, so that finding her on later proves
    // that Extreme did it.
    menu->Orvella->SetIsOn(false);
    run(*world, 1);
    ASSERT_EQ(store().readInt(keys::Orvella), 0);
    EXPECT_FALSE(find("OrvellaP")->activeSelf());

    // 3 is Extreme. It forces the three toggles on and also takes them out of the player's hands.
    menu->Difficulty->SetValue(3);
    run(*world, 1);
    for (const char* key : {keys::Orvella, keys::EL, keys::Dark}) EXPECT_EQ(store().readInt(key), 1) << key;
    for (Toggle* t : {menu->Orvella.get(), menu->ExtraLocks.get(), menu->Dark.get()}) {
        EXPECT_TRUE(t->isOn);
        EXPECT_FALSE(t->interactable);
    }
    // The stored value alone is not enough: the figure, the lock sign, the fog and the difficulty
    // box must follow in the same frame.
    EXPECT_TRUE(find("OrvellaP")->activeSelf());
    EXPECT_TRUE(find("ExtremeLock")->activeSelf());
    EXPECT_TRUE(RenderSettings::of(*world->scene()).fog);
    EXPECT_TRUE(find("Box_Diff4")->activeSelf());

    // Leaving Extreme gives the toggles back but does not restore what they were. Orvella was off
    // before Extreme and stays on now.
    menu->Difficulty->SetValue(2);
    run(*world, 1);
    for (const char* key : {keys::Orvella, keys::EL, keys::Dark}) EXPECT_EQ(store().readInt(key), 1) << key;
    for (Toggle* t : {menu->Orvella.get(), menu->ExtraLocks.get(), menu->Dark.get()}) EXPECT_TRUE(t->interactable);
    // The toggle must really work again, not just look enabled: the store and the fog both follow
    // it.
    menu->Dark->SetIsOn(false);
    run(*world, 1);
    EXPECT_EQ(store().readInt(keys::Dark), 0);
    EXPECT_FALSE(RenderSettings::of(*world->scene()).fog);
}

// Here the difficulty comes out of the store and nobody moves the slider, so the locks must also
// be applied at the start. The stored 0 for Orvella has to give way to them.
TEST_F(MainMenuTest, AStoredExtremeStartsLockedAndForcesOrvella) {
    // Keeps the start from putting the first-run difficulty over the stored 3.
    store().writeInt(keys::NewPlayer, 1);
    store().writeInt(keys::Diff, 3);
    store().writeInt(keys::Orvella, 0);
    load();
    EXPECT_EQ(store().readInt(keys::Orvella), 1);
    EXPECT_FALSE(menu->Dark->interactable);
    EXPECT_EQ(menu->Diff_Text->text, "Difficulty - Extreme");
}

TEST_F(MainMenuTest, OlderGameVersionsTurnExtraContentOffAndLockIt) {
    // Version 2 is the current one and serves as the counter-check: the toggle must stay on and
    // free there.
    for (int version : {0, 1, 2}) {
        world = makeWorld(true);
        // The option is stored together with its purchase, so that the toggle comes up switched
        // on. The assertion after load() makes sure that there is something to turn off.
        store().writeInt(keys::EXTRAS_BOUGHT, 1);
        store().writeInt(keys::Extras, 1);
        load();
        ASSERT_TRUE(menu->Extras->isOn);
        // The NewPlayerVER marker is missing from this store, so the menu starts at version 2, and
        // 0 and 1 are real changes.
        menu->VersionControl->SetValue(float(version));
        run(*world, 1);
        SCOPED_TRACE(version);
        EXPECT_EQ(store().readInt(keys::CURVERSION), version);
        EXPECT_EQ(menu->Ver_Text->text, keys::CURVERSIONLabels[size_t(version)]);
        EXPECT_EQ(store().readInt(keys::Extras), version == 2 ? 1 : 0);
        EXPECT_EQ(menu->Extras->interactable, version == 2);
    }
    // Back to 1.8 the toggle is free again but stays off.
    menu->VersionControl->SetValue(0);
    // The loop ended in a world at version 2 with the extras on. This frame at version 0 is what
    // turns them off; without it the menu might never act on the older version.
    run(*world, 1);
    menu->VersionControl->SetValue(2);
    run(*world, 1);
    EXPECT_TRUE(menu->Extras->interactable);
    EXPECT_EQ(store().readInt(keys::Extras), 0);
}

TEST_F(MainMenuTest, TheFrameRateFollowsTheScreen) {
    // Both 1280x720 and 1920x1080 run at 60, 2560x1440 gets its own 34, and the two larger screens
    // get 30.
    struct Case {
        vec2 screen;
        int fps;
    } cases[] = {{{1920, 1080}, 60}, {{2560, 1440}, 34}, {{1280, 720}, 60}, {{3840, 2160}, 30}, {{2800, 1600}, 30}};
    for (const Case& c : cases) {
        world = makeWorld(true);
        // The size goes in through load(), which sets it before the scene is loaded, so the menu's
        // start already sees it.
        load(c.screen);
        EXPECT_EQ(world->app.targetFrameRate, c.fps) << c.screen.x << "x" << c.screen.y;
    }
}

TEST_F(MainMenuTest, QualityVsyncAndEffectsReachTheEngine) {
    load();
    // 3 is the first-run quality, applied to the engine without the slider having been touched.
    EXPECT_EQ(world->app.qualityLevel, 3);
    menu->Quality->SetValue(1);
    menu->Vsync->SetIsOn(true);
    run(*world, 1);
    EXPECT_EQ(world->app.qualityLevel, 1);
    EXPECT_EQ(menu->Quality_Text->text, "Texture quality (low)");
    EXPECT_EQ(world->app.vSyncCount, 1);
    EXPECT_EQ(store().readInt(keys::V), 1);
}

// The pages, the cameras and SettingsSet must change together in both directions.
TEST_F(MainMenuTest, PlayOpensTheSettingsAndEscapeGoesBack) {
    load();
    menu->OnClickPlay();
    run(*world, 1);
    EXPECT_TRUE(menu->SettingsSet);
    EXPECT_TRUE(find("SecondP")->activeSelf());
    EXPECT_FALSE(find("FirstP")->activeSelf());
    // The key goes down after beginFrame() and before step(), so the press belongs to the frame
    // that the menu handles. It is released only after that frame has seen it.
    world->input.beginFrame();
    world->input.keyPress("Escape");
    world->step(1.0f / 60);
    world->input.keyRelease("Escape");
    EXPECT_FALSE(menu->SettingsSet);
    EXPECT_FALSE(find("SecondP")->activeSelf());
    EXPECT_TRUE(find("FirstP")->activeSelf());
    // Going back also returns the view to the hallway camera.
    EXPECT_TRUE(find("CamHallway")->activeSelf());
    EXPECT_FALSE(find("CamBackyard")->activeSelf());
}

TEST_F(MainMenuTest, PlayLoadAsksForTheGameSceneAfterThreeAndAHalfSeconds) {
    load();
    menu->OnClickPlay();
    menu->PlayLoad();
    // PlayLoad() clears the flag at once, before any frame has run, while the scene change is
    // still to come.
    EXPECT_FALSE(menu->SettingsSet);
    run(*world, 205);  // 3.42 s
    EXPECT_EQ(world->scene()->name(), "Menu");
    EXPECT_TRUE(world->pendingScene().empty());
    // Now 215 frames have run, about 3.58 s, so the 3.5 s mark lies between the two checks.
    run(*world, 10);
    // The game scene may not be complete yet; the request is what counts.
    EXPECT_TRUE(world->scene()->name() == "Scene" || world->pendingScene() == "Scene") << world->scene()->name();
}

// Play, then start, with a finger: the loading screen comes up at once, its
// text goes "Loading.", "Loading..", "Loading..." round, and it stays the
// screen (the engine's own loading frame waits) until the game scene is in.
TEST_F(MainMenuTest, TheStartButtonShowsTheAnimatedLoadingScreenUntilTheGameScene) {
    load();
    // Puts a finger on the centre of the named control for one frame and lifts it in the next. The
    // position is looked up at the time of the tap, when the control's page is already open.
    auto tap = [&](const char* name) {
        const vec2 at = find(name)->get<RectTransform>()->screenRect().center();
        world->input.beginFrame();
        world->input.touchBegin(1, at);
        world->step(1.0f / 60);
        world->input.beginFrame();
        world->input.touchEnd(1, at);
        world->step(1.0f / 60);
    };
    // The order matters: the start button is on the page that the play button opens.
    tap("PlayButton");
    tap("StartButton");
    SceneObject* screen = find("LoadingText");
    ASSERT_NE(screen, nullptr);
    // Asks for the whole chain of parents, since an active text under a hidden page would not be
    // seen.
    EXPECT_TRUE(screen->activeInHierarchy());
    const Text* text = screen->getInChildren<Text>();
    ASSERT_NE(text, nullptr);
    std::vector<std::string> shown;
    bool heldToTheEnd = true;
    // The text belongs to the menu scene and dies with it, so the scene's name is checked before
    // each look at it.
    while (world->scene()->name() == "Menu" && shown.size() < 400) {
        // Only changes are recorded, so each entry is one step of the animation, however many
        // frames it stayed up.
        if (shown.empty() || shown.back() != text->text) shown.push_back(text->text);
        // Overwritten in each frame and read before the next one runs, so what remains is the
        // state in the menu's last frame.
        heldToTheEnd = world->app.loadingViewShown;
        run(*world, 1);
    }
    ASSERT_EQ(world->scene()->name(), "Scene");
    EXPECT_TRUE(heldToTheEnd) << "the last frame of the menu keeps the loading screen up";
    // 3.5 s at 0.1 s a step gives about 35 texts; 30 leaves some room for frame rounding.
    ASSERT_GE(shown.size(), 30u) << "a step every 0.1 s for 3.5 s";
    // The dots go round in threes: entries 0, 1 and 2 have one, two and three dots, and entry 3
    // has one again.
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], "Loading" + std::string(i % 3 + 1, '.')) << i;
    EXPECT_FALSE(world->app.loadingViewShown) << "the game scene has no loading view";
}

}  // namespace
}  // namespace orv::test
