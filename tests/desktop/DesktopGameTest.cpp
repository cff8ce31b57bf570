// The desktop player's house: captions for what must not be missed, the
// pause when the window loses the focus, and the mouse turning the view by
// its own speed.
#include "enemies/AI_Orvella.h"
#include "game/Captions.h"
#include "interaction/BackdoorManage.h"
#include "player/ShippedGame.h"

namespace orv::test {
namespace {

// In the hall, facing north up the runner to the back door (docs/house.md).
const vec3 hall(9.25f, 13.7f, 7.5f);

struct DesktopGameTest : ShippedGame {
    Captions* captions() { return world->scene()->findComponent<Captions>(true); }
    SceneObject* captionLine() { return world->scene()->findIncludingInactive("CaptionLine"); }
    BackdoorManage* backDoor() { return world->scene()->findComponent<BackdoorManage>(true); }
    // Orvella, brought out to stand at `at` and speak when the test says
    // (her mind switched off: she neither hunts nor talks by herself).
    AI_Orvella* orvellaAt(vec3 at) {
        SceneObject* parent = world->scene()->findIncludingInactive("OrvellaParent");
        parent->setActive(true);
        parent->setPosition(at);
        AI_Orvella* ai = parent->get<AI_Orvella>();
        ai->setEnabled(false);
        ai->VoiceLinesEnemy.resize(1);  // "orvella_voice_1"
        return ai;
    }
};

TEST_F(DesktopGameTest, VoicesAndRattlesAreCaptionedWithTheirSideOnlyWithCaptionsOn) {
    world->settings().writeInt("Captions", 1);
    standAt(hall, 0);
    AI_Orvella* orvella = orvellaAt(hall + vec3(0, 0, -5));
    ASSERT_TRUE(orvella && backDoor());
    frames(1);
    orvella->SpeakEnemy();
    frames(1);
    EXPECT_EQ(captions()->current(), "Orvella mutters (behind you)");
    EXPECT_TRUE(captionLine()->activeSelf());
    EXPECT_EQ(captions()->Line->text, "Orvella mutters (behind you)");
    seconds(3.2);
    EXPECT_FALSE(captionLine()->activeSelf()) << "a caption stays three seconds";

    standAt(hall, 90);  // east: the back door is to the north
    backDoor()->LockedAttempt();
    frames(1);
    EXPECT_EQ(captions()->current(), "A locked door rattles (on your left)");

    world->settings().writeInt("Captions", 0);
    frames(1);

    EXPECT_FALSE(captionLine()->activeSelf());
    orvella->SpeakEnemy();
    backDoor()->LockedAttempt();
    frames(1);
    EXPECT_EQ(captions()->current(), "");
    EXPECT_FALSE(captionLine()->activeSelf()) << "off, nothing is captioned";
}

TEST_F(DesktopGameTest, ANoiseTheEnemiesCanHearIsCaptionedOnceWhereItHappened) {
    world->settings().writeInt("Captions", 1);
    standAt(hall, 0);
    struct Case {
        const char* tag;
        vec3 offset;
        const char* caption;
    } cases[] = {{"noiseobject", {4, 0, 0}, "A noise Orvella can hear (on your right)"},
                 {"noiseobiect", {0, 0, -4}, "A noise Grandpa can hear (behind you)"}};
    for (const Case& c : cases) {
        // As a noise maker spawns it: an object of the tag where the noise was.
        SceneObject* noise = world->scene()->create("NoiseObject(Clone)");
        noise->setTag(c.tag);
        noise->setPosition(hall + c.offset);
        frames(1);
        EXPECT_EQ(captions()->current(), c.caption);
        seconds(3.2);
        EXPECT_FALSE(captionLine()->activeSelf()) << "the same noise object is not captioned again";
        world->scene()->destroy(noise);
        frames(1);
    }
}

TEST_F(DesktopGameTest, CaptionsAreOffForANewPlayer) {
    standAt(hall, 0);
    AI_Orvella* orvella = orvellaAt(hall + vec3(0, 0, 3));
    frames(1);
    orvella->SpeakEnemy();
    frames(1);
    EXPECT_FALSE(captionLine()->activeSelf());
}

TEST(CaptionSide, AheadNeedsNoWordTheRestSaysWhere) {
    struct Case {
        vec3 point;
        const char* side;
    } cases[] = {{{0, 0, 5}, ""},          {{3, 0, 5}, ""},           {{5, 0, 0}, "on your right"},
                 {{-5, 0, 1}, "on your left"}, {{0, 0, -5}, "behind you"}, {{4, 0, -5}, "behind you"},
                 {{0, 3, 0.1f}, ""}};  // overhead: too close to say
    for (const Case& c : cases) EXPECT_EQ(sideOf(vec3(0), vec3(0, 0, 1), c.point), c.side) << c.point.x << "," << c.point.z;
}

TEST_F(DesktopGameTest, LosingTheWindowsFocusPausesAndOnlyPauses) {
    frameWith([](Input& in) { in.loseFocus(); });
    EXPECT_TRUE(Paused::IsPaused);
    EXPECT_EQ(world->time.timeScale, 0);
    EXPECT_TRUE(world->scene()->findIncludingInactive("PauseMenu")->activeSelf());
    frameWith([](Input& in) { in.loseFocus(); });
    EXPECT_TRUE(Paused::IsPaused) << "a second loss does not resume";
    tapKey("Escape");
    EXPECT_FALSE(Paused::IsPaused);
    EXPECT_EQ(world->time.timeScale, 1);
}

TEST_F(DesktopGameTest, TheMouseTurnsByItsOwnSpeedWhateverTheTouchSensitivity) {
    for (float touch : {2.0f, 30.0f}) {
        fps->AdjustSpeed(touch);
        standAt(hall, 0);
        const vec3 before = player->forward();
        frameWith([](Input& in) { in.addMouseLook({50, 0}); });
        EXPECT_NEAR(math::angle(before, player->forward()), 50 * fps->mouseLookSpeed, 0.05f)
            << "touch sensitivity " << touch;
    }
}

}  // namespace
}  // namespace orv::test
