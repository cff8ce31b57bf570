// SDL events, pushed as the system would send them, reach the game's Input.
#include "render/GlFixture.h"
#include "engine/core/Input.h"
#include "engine/platform/SdlInput.h"

namespace orv::test {
namespace {

// Feeds hand-built SDL events through SDL's own queue and checks what the game's Input reports
// after each frame. The fixture's helpers only queue an event; it takes effect when pump() polls
// the queue, hands each event to SdlInput and closes the frame. The tests then read world->input,
// so a check made before the next pump() still sees the previous frame. The window and the world
// are shared with the GlTest base, which must be set up first and torn down last. The key names
// and the dead zone are plain functions, tested without the fixture.
class SdlInputTest : public GlTest {
protected:
    std::unique_ptr<SdlInput> input;
    void SetUp() override {
        GlTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the window is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // Like the display itself, the keyboard focus is the environment's to give.
        if (!takeFocus()) GTEST_SKIP() << "the display never gave the test window the keyboard focus";
        input = std::make_unique<SdlInput>(window->sdl());
        pump();  // the window's own start-up events
    }
    void TearDown() override {
        // Goes before the base tears down, since it was built on the window's SDL handle. TearDown
        // also runs after a skipped SetUp, when the pointer is still null and reset() does
        // nothing.
        input.reset();
        GlTest::TearDown();
    }
    // One frame of input: what was pushed since the last one.
    void pump() {
        // There is no world->step() here, so the tests see what the devices wrote, with no game
        // step run in between.
        input->beginFrame(*world);
        for (SDL_Event e; SDL_PollEvent(&e);) input->handle(e, *world);
        input->endFrame(*world, 1.0f / 60);
    }
    static void key(SDL_Scancode k, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        // Only the scancode is filled in; the key symbol stays zero, so the key must be recognised
        // by its scancode.
        e.key.keysym.scancode = k;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }
    static void mouseButton(Uint8 button, bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = x, e.button.y = y;
        SDL_PushEvent(&e);
    }
    static void mouseMotion(int x, int y, int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        // Position and relative motion are given separately and need not agree, because SDL
        // reports both and nothing here derives one from the other.
        e.motion.x = x, e.motion.y = y, e.motion.xrel = dx, e.motion.yrel = dy;
        SDL_PushEvent(&e);
    }
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        // SDL gives finger positions as fractions of the window, from 0 to 1, with y counted from
        // the top.
        e.tfinger.x = x, e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    Input& in() { return world->input; }
};

TEST_F(SdlInputTest, KeysArriveByTheGamesNamesWithDownHeldAndUp) {
    key(SDL_SCANCODE_E, true);
    pump();
    EXPECT_TRUE(in().keyDown("E"));
    EXPECT_TRUE(in().key("E"));
    key(SDL_SCANCODE_E, true, true);  // the keyboard's repeat is no new press
    pump();
    EXPECT_FALSE(in().keyDown("E"));
    EXPECT_TRUE(in().key("E"));
    key(SDL_SCANCODE_E, false);
    pump();
    EXPECT_TRUE(in().keyUp("E"));
    EXPECT_FALSE(in().key("E"));
}

TEST(SdlKeyNames, EveryKeyTheGameReadsHasItsName) {
    // Samples the ends of the letter, digit and function key ranges. Return and the keypad's Enter
    // share one name, so the game cannot tell them apart.
    struct {
        SDL_Scancode key;
        const char* name;
    } table[] = {{SDL_SCANCODE_A, "A"},          {SDL_SCANCODE_Z, "Z"},        {SDL_SCANCODE_1, "1"},
                 {SDL_SCANCODE_0, "0"},          {SDL_SCANCODE_9, "9"},        {SDL_SCANCODE_F1, "F1"},
                 {SDL_SCANCODE_F12, "F12"},      {SDL_SCANCODE_SPACE, "Space"}, {SDL_SCANCODE_ESCAPE, "Escape"},
                 {SDL_SCANCODE_RETURN, "Return"}, {SDL_SCANCODE_KP_ENTER, "Return"}, {SDL_SCANCODE_TAB, "Tab"},
                 {SDL_SCANCODE_LSHIFT, "LeftShift"}, {SDL_SCANCODE_LCTRL, "LeftControl"}, {SDL_SCANCODE_UP, "Up"},
                 {SDL_SCANCODE_DOWN, "Down"},    {SDL_SCANCODE_LEFT, "Left"},  {SDL_SCANCODE_RIGHT, "Right"}};
    for (auto& [k, name] : table) {
        const char* got = SdlInput::keyName(k);
        ASSERT_NE(got, nullptr) << name;
        EXPECT_STREQ(got, name);
    }
    // F13 lies just past the last function key in the table. A key without a name gives null,
    // which callers must check for.
    for (SDL_Scancode unnamed : {SDL_SCANCODE_CAPSLOCK, SDL_SCANCODE_F13, SDL_SCANCODE_UNKNOWN})
        EXPECT_EQ(SdlInput::keyName(unnamed), nullptr);
}

TEST_F(SdlInputTest, TheLeftMouseButtonIsAlsoAFingerWithBottomLeftPixels) {
    mouseButton(SDL_BUTTON_LEFT, true, 100, 50);
    pump();
    // In a window 600 pixels high, SDL's y of 50 becomes 600 - 50.5 = 549.5.
    const vec2 at(100.5f, size.y - 50.5f);  // the pixel's centre, counted from the bottom
    EXPECT_TRUE(in().mouseButtonDown(0));
    EXPECT_EQ(in().mousePosition(), at);
    const Touch* t = in().touch(SdlInput::mouseFingerId);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, TouchPhase::Began);
    EXPECT_EQ(t->position, at);

    mouseMotion(120, 40, 20, -10);
    pump();
    t = in().touch(SdlInput::mouseFingerId);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->phase, TouchPhase::Moved);
    EXPECT_EQ(t->deltaPosition, vec2(20, 10)) << "up the window is up the screen";

    mouseButton(SDL_BUTTON_LEFT, false, 120, 40);
    pump();
    EXPECT_TRUE(in().mouseButtonUp(0));
    ASSERT_NE(in().touch(SdlInput::mouseFingerId), nullptr);
    EXPECT_EQ(in().touch(SdlInput::mouseFingerId)->phase, TouchPhase::Ended);
    // Ended lasts for one frame, and an empty frame is enough to remove the finger.
    pump();
    EXPECT_EQ(in().touchCount(), 0);

    // SDL numbers the right button 3 and the left 1, while the game counts the left as 0 and the
    // right as 1.
    mouseButton(SDL_BUTTON_RIGHT, true, 10, 10);
    pump();
    EXPECT_TRUE(in().mouseButtonDown(1));
    EXPECT_EQ(in().touchCount(), 0) << "only the left button is a finger";
}

TEST_F(SdlInputTest, FingersGetSmallIdsAndPixelPositions) {
    // SDL's ids are arbitrary numbers; the game's ids follow the order of arrival, so 77 becomes 0
    // and 91 becomes 1.
    finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f);
    finger(SDL_FINGERDOWN, 91, 0.75f, 0.5f);
    pump();
    ASSERT_EQ(in().touchCount(), 2);
    ASSERT_NE(in().touch(0), nullptr);
    // A quarter down from the top is three quarters up from the bottom, hence 0.75 for a pushed y
    // of 0.25.
    EXPECT_EQ(in().touch(0)->position, vec2(0.25f * size.x, 0.75f * size.y));
    ASSERT_NE(in().touch(1), nullptr);
    EXPECT_EQ(in().touch(1)->phase, TouchPhase::Began);

    finger(SDL_FINGERMOTION, 91, 0.8f, 0.5f);
    finger(SDL_FINGERUP, 77, 0.25f, 0.25f);
    pump();
    EXPECT_EQ(in().touch(1)->phase, TouchPhase::Moved);
    EXPECT_EQ(in().touch(0)->phase, TouchPhase::Ended);
    // Finger 77 was still listed as Ended in the last frame, so id 0 is free from this frame on,
    // while finger 91 keeps id 1.
    finger(SDL_FINGERDOWN, 12, 0.5f, 0.5f);
    pump();
    ASSERT_NE(in().touch(0), nullptr) << "a freed id is taken again";
    EXPECT_EQ(in().touch(0)->phase, TouchPhase::Began);
    EXPECT_EQ(in().touch(0)->position, vec2(size) * 0.5f);
}

TEST_F(SdlInputTest, MovementKeysMakeANormalisedAxisThatScriptsCanHold) {
    key(SDL_SCANCODE_W, true);
    key(SDL_SCANCODE_D, true);
    pump();
    // W and D together give (1, 1), of length 1.4142; scaled to length 1, each part is 0.7071.
    EXPECT_NEAR(in().moveAxis().x, 0.7071f, 1e-4f);
    EXPECT_NEAR(in().moveAxis().y, 0.7071f, 1e-4f);
    key(SDL_SCANCODE_W, false);
    key(SDL_SCANCODE_D, false);
    // The arrow keys feed the same axis as the letters. Both releases and this press land in one
    // frame, and only the key still held counts.
    key(SDL_SCANCODE_LEFT, true);
    pump();
    EXPECT_EQ(in().moveAxis(), vec2(-1, 0));
    key(SDL_SCANCODE_LEFT, false);
    pump();
    EXPECT_EQ(in().moveAxis(), vec2(0));

    in().setMoveAxis({0, 1});  // an input script holding the stick
    // No events are queued for these two frames; writing the idle keys' zero to the axis every
    // frame would wipe out the script's value.
    pump();
    pump();
    EXPECT_EQ(in().moveAxis(), vec2(0, 1)) << "devices that did not change leave it";
}

TEST_F(SdlInputTest, TheMouseTurnsTheViewWhileTheGameAsksForIt) {
    world->app.mouseLook = true;  // asking captures the mouse when the window has focus
    pump();
    ASSERT_TRUE(input->captured());
    world->app.cursorVisible = true;  // the pointer's visibility is another matter
    pump();
    EXPECT_TRUE(input->captured()) << "showing the cursor does not let the mouse go";
    key(SDL_SCANCODE_ESCAPE, true);
    pump();
    EXPECT_FALSE(input->captured()) << "Escape lets it go";
    EXPECT_TRUE(in().keyDown("Escape")) << "and the game gets it too (to pause)";
    mouseMotion(50, 50, 3, 3);
    pump();
    EXPECT_EQ(in().mouseLookDelta(), vec2(0));

    mouseButton(SDL_BUTTON_LEFT, true, 30, 30);
    pump();
    ASSERT_TRUE(input->captured()) << "a click takes it back";
    EXPECT_FALSE(in().mouseButtonDown(0)) << "the capturing click is not the game's";
    mouseButton(SDL_BUTTON_LEFT, false, 30, 30);
    // The release belongs to the click that was swallowed above. The position is irrelevant while
    // captured: only the relative motion of 12 and 5 counts, with y flipped.
    mouseMotion(0, 0, 12, 5);
    pump();
    EXPECT_EQ(in().mouseLookDelta(), vec2(12, -5)) << "pixels, y up";
    EXPECT_EQ(in().lookDelta(), vec2(0)) << "the mouse turns by its own speed, not as a drag";
    EXPECT_EQ(in().touchCount(), 0);

    mouseButton(SDL_BUTTON_LEFT, true, 30, 30);
    pump();
    EXPECT_TRUE(in().mouseButtonDown(0)) << "captured clicks are the game's";
    // While captured, the pointer is reported at the window's centre, not at the 30, 30 of the
    // event.
    EXPECT_EQ(in().mousePosition(), vec2(size) * 0.5f);
    EXPECT_EQ(in().touchCount(), 0) << "but never a finger";

    mouseButton(SDL_BUTTON_LEFT, false, 30, 30);
    world->app.mouseLook = false;  // a menu or a cut scene
    pump();
    EXPECT_FALSE(input->captured());
    // The same click as the one that recaptured the mouse above, but with mouseLook off it reaches
    // the game in its first frame.
    mouseButton(SDL_BUTTON_LEFT, true, 30, 30);
    pump();
    EXPECT_FALSE(input->captured()) << "a click in a menu is the menu's";
    EXPECT_TRUE(in().mouseButtonDown(0));
}

TEST_F(SdlInputTest, LeavingTheWindowLetsEverythingGo) {
    key(SDL_SCANCODE_W, true);
    mouseButton(SDL_BUTTON_LEFT, true, 10, 10);
    pump();
    ASSERT_TRUE(in().key("W"));
    // No key-up or button-up is pushed, so the focus event alone has to release the key, the axis
    // and the finger.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    pump();
    EXPECT_FALSE(in().key("W"));
    EXPECT_EQ(in().moveAxis(), vec2(0));
    EXPECT_EQ(in().touchCount(), 0);
    EXPECT_TRUE(in().focusLost()) << "the game is told (it pauses)";
    pump();
    EXPECT_FALSE(in().focusLost()) << "once";
}

TEST_F(SdlInputTest, ControllerButtonsPressTheGamesKeys) {
    struct {
        Uint8 button;
        const char* key;
    } table[] = {{SDL_CONTROLLER_BUTTON_A, "E"}, {SDL_CONTROLLER_BUTTON_B, "Space"}, {SDL_CONTROLLER_BUTTON_X, "C"},
                 {SDL_CONTROLLER_BUTTON_Y, "R"}, {SDL_CONTROLLER_BUTTON_START, "Escape"}};
    for (auto& [button, name] : table) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = button;
        SDL_PushEvent(&e);
        pump();
        EXPECT_TRUE(in().keyDown(name)) << name;
        // The event is reused with only its type changed, so the button stays the same. Press and
        // release get a frame each, as keyDown and keyUp are checked separately.
        e.type = SDL_CONTROLLERBUTTONUP;
        SDL_PushEvent(&e);
        pump();
        EXPECT_TRUE(in().keyUp(name)) << name;
    }
    // The trigger fires past half-way and lets go below a quarter.
    auto trigger = [&](Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        e.caxis.value = value;
        SDL_PushEvent(&e);
        pump();
    };
    // Out of a full pull of 32767, 20000 is about 0.61 and presses, 12000 is about 0.37 and keeps
    // the key held, and 5000 is about 0.15 and releases it. The gap between the two limits keeps a
    // trembling finger from firing repeatedly.
    trigger(20000);
    EXPECT_TRUE(in().keyDown("Fire"));
    trigger(12000);
    EXPECT_TRUE(in().key("Fire"));
    trigger(5000);
    EXPECT_TRUE(in().keyUp("Fire"));
}

TEST(DeadZone, SmallPushesAreIgnoredAndTheRestStretched) {
    // With a zone of 0.2, a push of exactly 0.2 still gives zero, and 0.6 gives (0.6 - 0.2) / (1 -
    // 0.2) = 0.5. A full diagonal of length 1.4142 is held to length 1, so each part is 0.7071.
    struct {
        vec2 raw, expected;
    } table[] = {{{0.1f, 0.1f}, {0, 0}}, {{0.2f, 0}, {0, 0}}, {{0.6f, 0}, {0.5f, 0}},
                 {{0, -1}, {0, -1}},     {{1, 1}, {0.7071f, 0.7071f}}};
    for (auto& [raw, expected] : table) {
        vec2 v = applyDeadZone(raw, 0.2f);
        EXPECT_NEAR(v.x, expected.x, 1e-4f) << raw.x << ", " << raw.y;
        EXPECT_NEAR(v.y, expected.y, 1e-4f) << raw.x << ", " << raw.y;
    }
}

}  // namespace
}  // namespace orv::test
