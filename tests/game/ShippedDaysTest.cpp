// Days in the shipped game: what each new morning gives back (the view, the
// feet on the floor, the field of view), that only one day starts at a time,
// and that Orvella comes back each day without what she was busy with.
#include "enemies/AI_Orvella.h"
#include "enemies/EnemyController.h"
#include "enemies/Eyes_Orvella.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "game/PlayerStatus.h"
#include "player/ShippedGame.h"

namespace orv::test {
namespace {

struct ShippedDaysTest : ShippedGame {
    PlayerStatus* status = nullptr;

    void SetUp() override {
        ShippedGame::SetUp();
        if (HasFatalFailure()) return;
        status = world->scene()->findComponent<PlayerStatus>(true);
        ASSERT_TRUE(status);
    }
    SceneObject* pivot() const { return fps->CamPivot.get(); }
    SceneObject* camera() const { return fps->playerCamera.get(); }
    // Runs until the wake-up of `day` has let the player go.
    void untilFree(float day) {
        ASSERT_TRUE(runUntil([&] { return days->CurrentDay == day && player->activeInHierarchy(); }, 40))
            << "day " << day << " never let the player go";
    }
    static float angleBetween(quat a, quat b) { return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b))))); }
};

TEST_F(ShippedDaysTest, AfterACatchTheNextMorningLooksAsTheSceneHoldsTheView) {
    const quat pivotAtStart = pivot()->localRotation(), cameraAtStart = camera()->localRotation();
    const vec3 cameraPlaceAtStart = camera()->localPosition();
    // She catches the player from behind and above: the view turns to her head.
    SceneObject* orvellaHead = status->OrvellaPLook.get();
    ASSERT_TRUE(orvellaHead);
    orvellaHead->setPosition(position() + vec3(1.5f, 1.2f, 1.5f));
    status->OrvellaCaughtYou();
    seconds(1);
    ASSERT_GT(angleBetween(pivot()->localRotation(), pivotAtStart), 20) << "the catch turned the view";
    status->KnockDeath();
    untilFree(2);
    EXPECT_LT(angleBetween(pivot()->localRotation(), pivotAtStart), 0.01f);
    EXPECT_LT(angleBetween(camera()->localRotation(), cameraAtStart), 0.01f);
    EXPECT_LT(glm::length(camera()->localPosition() - cameraPlaceAtStart), 1e-4f);
    // "Forward" is the body's again: the stick walks where the player faces.
    const vec3 facing = player->forward();
    holdStickForward();
    seconds(0.3);
    releaseStick();
    const vec3 walked = position() - days->PositionPlayerBack->position();
    EXPECT_GT(glm::dot(glm::normalize(vec3(walked.x, 0, walked.z)), facing), 0.99f);
}

TEST_F(ShippedDaysTest, EachMorningThePlayerStandsOnTheFloorWithoutADrop) {
    const float floor = 16.6f;  // the upper floor, beside the bed
    const float skin = player->get<CharacterController>()->skinWidth;
    status->NormalDeath();
    ASSERT_TRUE(runUntil([&] { return days->CurrentDay == 2 && player->activeInHierarchy(); }, 40));
    const float firstFrame = position().y;
    bool fell = false;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        fell = fell || fall->isFalling;
    }
    EXPECT_NEAR(firstFrame, floor, skin + 0.01f) << "shown standing on the floor";
    EXPECT_NEAR(position().y, firstFrame, 0.01f);
    EXPECT_FALSE(fell);
}

// A bed capture is no death, so an ordinary death can come during it: the two
// sequences both end in StartNew, and still one day follows.
TEST_F(ShippedDaysTest, ADeathDuringABedCaptureStartsOneDayOnly) {
    status->OrvellaCaughtYouBed();
    seconds(0.5);
    status->NormalDeath();
    untilFree(2);
    seconds(20);
    EXPECT_EQ(days->CurrentDay, 2);
    EXPECT_TRUE(fps->isAllowedToMove);
    EXPECT_TRUE(player->activeInHierarchy());
}

struct ShippedFieldOfViewTest : ShippedDaysTest {
    void configure(SettingsStore& s) override { s.writeInt("FOV", 7); }  // 95 degrees
};

TEST_F(ShippedFieldOfViewTest, TheStoredFieldOfViewHoldsFromTheFirstDay) {
    EXPECT_EQ(camera()->get<Camera>()->fieldOfView, 95) << "the player's view on day 1";
    SceneObject* bedCamera = world->scene()->findPath("GameFlow/BedRig/BedAnim/Camera");
    ASSERT_TRUE(bedCamera);
    EXPECT_EQ(bedCamera->get<Camera>()->fieldOfView, 95) << "the wake-up's view";
}

struct ShippedOrvellaDaysTest : ShippedDaysTest {
    void configure(SettingsStore& s) override { s.writeInt("Orvella", 1); }
};

TEST_F(ShippedOrvellaDaysTest, ATrapBeingLaidAndWhatHerEyesSawStayInTheDayBefore) {
    auto* ec = world->scene()->findComponent<EnemyController>(true);
    ASSERT_TRUE(ec && ec->Orvella);
    auto* ai = ec->Orvella->get<AI_Orvella>();
    ASSERT_TRUE(ai && ai->EnemyVision);
    Eyes_Orvella* eyes = ai->EnemyVision.get();
    ASSERT_TRUE(ec->Orvella->activeInHierarchy()) << "she came in on day 1";
    // The day ends while she is a moment from putting a trap down, in a chase
    // whose sight she has just lost.
    ai->PlacingTrap = true;
    ai->TimerDropTrap = ai->TimerMaxTrap - 0.1f;
    eyes->Seeing = true;
    eyes->TimerStopVision = 3;
    status->NormalDeath();
    untilFree(2);
    ASSERT_TRUE(ec->Orvella->activeInHierarchy()) << "she came in on day 2";
    EXPECT_FALSE(ai->PlacingTrap);
    EXPECT_EQ(ai->TimerDropTrap, 0);
    EXPECT_FALSE(ai->NeedsToBirthTrap);
    EXPECT_FALSE(eyes->Seeing);
    EXPECT_EQ(eyes->TimerStopVision, 0);
    seconds(3);
    EXPECT_TRUE(world->scene()->findAllWithTag("BearTrapActivated").empty()) << "no trap laid in the new morning";
}

}  // namespace
}  // namespace orv::test
