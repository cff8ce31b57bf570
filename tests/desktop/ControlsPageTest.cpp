// The menu's controls page, played with the mouse and the keyboard: keys and
// buttons rebound there drive the game, the old ones no longer do, a key
// taken twice is refused with a message, and the reset brings the defaults back.
#include "engine/ui/UIService.h"
#include "game/Controls.h"
#include "game/ControlsPage.h"
#include "game/Days.h"
#include "game/Paused.h"
#include "menu/MenuFixture.h"
#include "player/CrouchHolder.h"
#include "player/MobileFPS.h"

namespace orv::test {
namespace {

// Returns a reference into Controls, not a copy, because row() works out an index from its
// address. An unknown label throws, so a misspelt one fails the test instead of picking another
// row.
const Control& control(const char* label) {
    for (const Control& c : Controls)
        if (std::string(c.label) == label) return c;
    throw std::logic_error(label);
}
// The distance from the start of the table is the row number: the third control gives 2. The
// page's button names end in the same number.
int row(const char* label) { return int(&control(label) - Controls.data()); }

struct ControlsPageTest : MenuScene {
    ControlsPage* page = nullptr;

    void SetUp() override {
        // The flag is static and outlives a test, so it is cleared before the scene loads and
        // again in TearDown.
        Paused::IsPaused = false;
        load();
        page = world->scene()->findComponent<ControlsPage>();
        ASSERT_TRUE(page);
        press("PlayButton");
        press("ControlsButton");
        ASSERT_TRUE(find("ControlsP")->activeInHierarchy());
        ASSERT_FALSE(find("SecondP")->activeSelf());
    }
    void TearDown() override { Paused::IsPaused = false; }

    // The frame stepped after the press lets the page react before the caller looks at it. In
    // here, control means the parameter, not the lookup function above.
    void press(const std::string& control) {
        ASSERT_TRUE(world->service<UIService>()->pressControl(control)) << control;
        run(*world, 1);
    }
    template <class F>
    void frameWith(F&& input) {
        // The order matters: device events go in after the frame begins and before the step, so
        // the step sees them as this frame's input.
        world->input.beginFrame();
        input(world->input);
        world->step(1.0f / 60);
    }
    void typeKey(const char* key) {
        // Press and release fall in separate frames, so the game gets one whole frame with the key
        // down.
        frameWith([&](Input& in) { in.deviceKey(key, true); });
        frameWith([&](Input& in) { in.deviceKey(key, false); });
    }
    void pushButton(const char* button) {
        frameWith([&](Input& in) { in.deviceButton(button, true); });
        frameWith([&](Input& in) { in.deviceButton(button, false); });
    }
    std::string message() { return find("ControlsMessage")->get<Text>()->text; }
    std::string keyText(int i) { return page->KeyTexts[size_t(i)]->text; }

    // From the menu into the house, on the first morning once the player is free.
    void playTheGame() {
        store().writeInt("Orvella", 0);
        std::vector<std::string> errors;
        ASSERT_TRUE(world->loadSceneNow("Scene", &errors)) << ::testing::PrintToString(errors);
        SceneObject* player = world->scene()->findIncludingInactive("Player");
        auto* fps = player->get<MobileFPS>();
        auto* days = world->scene()->findComponent<Days>(true);
        // This runUntil returns a number, negative when the time runs out, so the check is for 0
        // or more rather than for true.
        ASSERT_GE(runUntil(*world, [&] { return player->activeInHierarchy() && fps->isAllowedToMove && days->CurrentDay == 1; },
                           30),
                  0);
        run(*world, 30);
    }
};

TEST_F(ControlsPageTest, ARemappedKeyCrouchesInTheHouseAndTheOldOneNoLonger) {
    press("KeyButton" + std::to_string(row("Crouch")));
    EXPECT_EQ(page->waitingFor(), row("Crouch"));
    EXPECT_EQ(keyText(row("Crouch")), "...");
    typeKey("V");
    EXPECT_EQ(page->waitingFor(), -1);
    EXPECT_EQ(keyText(row("Crouch")), "V");
    EXPECT_EQ(message(), "Crouch: V");
    EXPECT_EQ(boundKey(store(), control("Crouch")), "V") << "written to the settings at once";

    playTheGame();
    auto* crouch = world->scene()->findIncludingInactive("Player")->get<CrouchHolder>();
    ASSERT_TRUE(crouch);
    // The old key goes first, while the player stands. After V the crouch would already be on, and
    // a C that did nothing could not be told apart.
    typeKey("C");
    runFor(*world, 1.5);
    EXPECT_FALSE(crouch->IsCrouched) << "C no longer crouches";
    typeKey("V");
    runFor(*world, 1.5);
    EXPECT_TRUE(crouch->IsCrouched) << "V does";
}

TEST_F(ControlsPageTest, AKeyTakenTwiceIsRefusedWithTheActionThatHasIt) {
    press("KeyButton" + std::to_string(row("Interact")));
    typeKey("F");
    EXPECT_EQ(message(), "F is already taken by Start the car: press another key for Interact.");
    // A refusal leaves the stored binding alone and keeps the row waiting, so the next key typed
    // still goes to Interact.
    EXPECT_EQ(boundKey(store(), control("Interact")), "E");
    EXPECT_EQ(page->waitingFor(), row("Interact")) << "still waiting for another key";

    typeKey("Escape");
    EXPECT_EQ(message(), "Nothing changed.");
    EXPECT_EQ(page->waitingFor(), -1);
    EXPECT_TRUE(find("ControlsP")->activeSelf()) << "the Escape that cancelled does not close the page";
    EXPECT_EQ(boundKey(store(), control("Interact")), "E");

    // The pause row takes Escape as its key: another key, then Escape back.
    press("KeyButton" + std::to_string(row("Pause")));
    typeKey("P");
    EXPECT_EQ(boundKey(store(), control("Pause")), "P");
    // P is bound by now, so getting Escape back is a real change. On the Interact row the same key
    // only cancelled.
    press("KeyButton" + std::to_string(row("Pause")));
    typeKey("Escape");
    EXPECT_EQ(boundKey(store(), control("Pause")), "Escape");

    typeKey("Escape");
    EXPECT_FALSE(find("ControlsP")->activeSelf()) << "with nothing waiting Escape goes back";
    EXPECT_TRUE(find("SecondP")->activeSelf());
}

TEST_F(ControlsPageTest, ControllerButtonsRebindAndTheResetBringsEverythingBack) {
    press("PadButton" + std::to_string(row("Interact")));
    pushButton("LeftShoulder");
    EXPECT_EQ(boundButton(store(), control("Interact")), "LeftShoulder");
    frameWith([](Input& in) { in.deviceButton("A", true); });
    // The game goes on asking for the default key E; a binding only changes which device input
    // answers to it. That is why a controller button is checked through a key name.
    EXPECT_FALSE(world->input.keyDown("E")) << "A no longer interacts";
    frameWith([](Input& in) { in.deviceButton("LeftShoulder", true); });
    EXPECT_TRUE(world->input.keyDown("E"));
    // Both buttons are let go here so that pressing A after the reset counts as a new press.
    frameWith([](Input& in) {
        in.deviceButton("A", false);
        in.deviceButton("LeftShoulder", false);
    });

    press("KeyButton" + std::to_string(row("Move forward")));
    typeKey("I");
    press("InvertMouseToggle");
    ASSERT_EQ(store().readInt(keys::InvertMouseY), 1);
    frameWith([](Input& in) { in.deviceKey("W", true); });
    EXPECT_FALSE(world->input.key("W")) << "W moved to I";
    frameWith([](Input& in) { in.deviceKey("W", false); });

    press("ResetControls");
    EXPECT_EQ(message(), "Every control is back to its default.");
    for (const Control& c : Controls) {
        // A control may have no default key or button; its pointer is then null and the reset must
        // leave an empty string. The loop covers the whole table, not just the rows changed above.
        EXPECT_EQ(boundKey(store(), c), c.defaultKey ? c.defaultKey : "") << c.label;
        EXPECT_EQ(boundButton(store(), c), c.defaultButton ? c.defaultButton : "") << c.label;
    }
    EXPECT_FALSE(find("InvertMouseToggle")->get<Toggle>()->isOn);
    EXPECT_EQ(store().readInt(keys::InvertMouseY), 0);
    frameWith([](Input& in) {
        in.deviceKey("W", true);
        in.deviceButton("A", true);
    });
    EXPECT_TRUE(world->input.key("W"));
    EXPECT_TRUE(world->input.keyDown("E")) << "A interacts again";
}

TEST_F(ControlsPageTest, InvertFlipsOnlyTheAxisItNames) {
    struct Case {
        const char* toggle;
        bool mouseFlipped, stickFlipped;
    } cases[] = {{"InvertMouseToggle", true, false}, {"InvertStickToggle", false, true}};
    for (const Case& c : cases) {
        press(c.toggle);
        frameWith([](Input& in) {
            in.addMouseLook({3, 4});
            in.addStickLook({3, 4});
        });
        // Only y changes sign: (3, 4) becomes (3, -4) on the inverted device and stays (3, 4) on
        // the other.
        EXPECT_EQ(world->input.mouseLookDelta(), vec2(3, c.mouseFlipped ? -4 : 4)) << c.toggle;
        EXPECT_EQ(world->input.lookDelta(), vec2(3, c.stickFlipped ? -4 : 4)) << c.toggle;
        // Without this second press the mouse would still be inverted in the stick's case and read
        // -4 where 4 is expected.
        press(c.toggle);  // off again
    }
}

}  // namespace
}  // namespace orv::test
