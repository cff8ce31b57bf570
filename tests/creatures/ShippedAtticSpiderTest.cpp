// The attic spider in the shipped game: a player in its corner is held as in
// a web and stung (a day lost); meat on its plate, a shot on its hatch's
// button or killing it deal with it, the last making Orvella hunt for good.
// And the webs across the ways slow the player until they are torn down.
#include "creatures/AtticSpider.h"
#include "creatures/AtticSpiderButton.h"
#include "creatures/SpiderAggro.h"
#include "creatures/WebLogic.h"
#include "enemies/AI_Orvella.h"
#include "game/PlayerStatus.h"
#include "player/Collaborators.h"
#include "player/ShippedGame.h"

namespace orv::test {
namespace {

constexpr float A = 19.5f;  // the attic's floor

struct AtticSpiderGame : ShippedGame {
    SceneObject* spider = nullptr;
    AtticSpider* ai = nullptr;
    PlayerStatus* status = nullptr;

    void SetUp() override {
        ShippedGame::SetUp();
        if (HasFatalFailure()) return;
        spider = world->scene()->findIncludingInactive("SpiderAtticParent");
        ASSERT_TRUE(spider);
        ai = spider->get<AtticSpider>();
        status = world->scene()->findComponent<PlayerStatus>(true);
        ASSERT_TRUE(ai && status);
    }
    // In the spider's corner, at the far side of the broken floor from it.
    void intoTheCorner() { standAt(vec3(15.2f, A, 5.8f), 90); }
    void awayFromIt() { standAt(vec3(10.0f, A, 4.0f), 90); }
};

TEST_F(AtticSpiderGame, StingsAPlayerInItsCornerToDeath) {
    vec3 home = spider->position();
    intoTheCorner();
    EXPECT_TRUE(ai->KillingProcess) << "it gets mad at once";
    EXPECT_TRUE(fps->InWeb) << "the player moves as in a web";
    EXPECT_TRUE(effects->NormalSee);
    ASSERT_TRUE(runUntil([&] { return status->Killed; }, 6)) << "it never stung the player";
    EXPECT_LE(horizontalDistance(spider->position(), position()), ai->DistanceDet + 0.05f);
    EXPECT_TRUE(effects->BloodBitenScreen->object().activeSelf()) << "the bite shows";
    ASSERT_TRUE(runUntil([&] { return days->CurrentDay == 2; }, 10)) << "the sting costs a day";
    EXPECT_FALSE(ai->KillingProcess);
    ASSERT_TRUE(runUntil([&] { return player->activeSelf() && fps->isAllowedToMove; }, 30));
    EXPECT_FALSE(fps->InWeb) << "the morning frees the player";
    ASSERT_TRUE(runUntil([&] { return glm::distance(spider->position(), home) < 1e-4f; }, 10)) << "it goes home";
}

TEST_F(AtticSpiderGame, MeatKeepsItBusyEating) {
    // What the interaction ray does when the player puts the meat on the plate.
    ASSERT_TRUE(collab::call(spider, "AtticSpider", "MeatIsThere"));
    EXPECT_TRUE(world->scene()->findIncludingInactive("MeatOnPlate")->activeSelf());
    ASSERT_TRUE(runUntil([&] { return ai->isEating; }, 5)) << "it never reached the meat";
    intoTheCorner();
    seconds(2);
    EXPECT_FALSE(ai->KillingProcess) << "an eating spider lets the player be";
    EXPECT_FALSE(status->Killed);
    awayFromIt();
    ASSERT_TRUE(runUntil([&] { return !ai->isEating; }, ai->EatingTime));
    EXPECT_FALSE(world->scene()->findIncludingInactive("MeatOnPlate")->activeSelf()) << "the meat is eaten";
}

TEST_F(AtticSpiderGame, TheHatchButtonSendsItAwayForGood) {
    auto* button = world->scene()->findIncludingInactive("SpiderAtticButtonClose")->get<AtticSpiderButton>();
    ASSERT_TRUE(button);
    // What a shot on "SpiderAtticButtonClose" does.
    ASSERT_TRUE(collab::call(&button->object(), "AtticSpiderButton", "StopSpider"));
    EXPECT_TRUE(button->SpiderAggro_->StopAggro);
    seconds(1.1);
    EXPECT_FALSE(spider->activeSelf()) << "it is gone a second later";
    intoTheCorner();
    seconds(2);
    EXPECT_FALSE(status->Killed);
    EXPECT_FALSE(fps->InWeb);
}

TEST_F(AtticSpiderGame, TheButtonDoesNothingWhileItGoesForThePlayer) {
    intoTheCorner();
    ASSERT_TRUE(ai->IsTargetingPlayer);
    world->scene()->findIncludingInactive("SpiderAtticButtonClose")->get<AtticSpiderButton>()->StopSpider();
    EXPECT_FALSE(world->scene()->findComponent<SpiderAggro>(true)->StopAggro);
    EXPECT_TRUE(runUntil([&] { return status->Killed; }, 6));
}

struct AtticSpiderWithOrvella : AtticSpiderGame {
    void configure(SettingsStore& s) override { s.writeInt("Orvella", 1); }
};

TEST_F(AtticSpiderWithOrvella, KillingItFreesThePlayerAndSetsOrvellaHunting) {
    auto* orvella = world->scene()->findIncludingInactive("OrvellaParent")->get<AI_Orvella>();
    ASSERT_TRUE(orvella && orvella->object().activeInHierarchy());
    intoTheCorner();
    ASSERT_TRUE(ai->IsTargetingPlayer);
    ASSERT_TRUE(orvella->CaughtPlayer) << "its hiss stops the house enemies";
    // What a shot on "SpiderAtticParent" does.
    ASSERT_TRUE(collab::call(spider, "AtticSpider", "Dies"));
    EXPECT_TRUE(ai->Died);
    EXPECT_FALSE(fps->InWeb) << "the player can move at once";
    EXPECT_TRUE(orvella->IsChasing) << "Orvella comes for the player";
    EXPECT_FALSE(orvella->CaughtPlayer);
    seconds(2);
    EXPECT_FALSE(status->Killed) << "a dead spider stings nobody";
    seconds(7.5);
    EXPECT_FALSE(spider->activeSelf()) << "its body is gone after 9 s";
}

TEST_F(AtticSpiderGame, AWebSlowsThePlayerUntilItIsTornDown) {
    auto atticWeb = [&]() -> SceneObject* {
        for (SceneObject* o : world->scene()->findAllNamed("WebTrap"))
            if (glm::distance(o->position(), vec3(9.5f, A, 6.0f)) < 0.1f) return o;
        return nullptr;
    };
    SceneObject* web = atticWeb();
    ASSERT_TRUE(web) << "the attic's web across the way";
    standAt(vec3(7.6f, A, 6.0f), 90);
    holdStickForward();
    seconds(1);
    float outside = position().x;
    ASSERT_TRUE(runUntil([&] { return fps->InWeb; }, 3)) << "walked past the web, at " << testing::PrintToString(position());
    float entered = position().x;
    seconds(0.5);
    float inWebSpeed = (position().x - entered) / 0.5f;
    EXPECT_LT(inWebSpeed, 2.2f) << "a web slows walking to 2";
    EXPECT_GT(entered - outside, 3.0f) << "outside it the player walks at 6";
    releaseStick();
    // What the removal ray does each frame the player holds its button on the web.
    WebLogic* logic = web->get<WebLogic>();
    float whole = logic->ValueWeb;
    seconds(1);
    EXPECT_EQ(logic->ValueWeb, whole) << "it shrinks only while held";
    for (int i = 0; i < 60 * 5; ++i) frameWith([&](Input&) { logic->RemoveAttempt(); });
    EXPECT_LT(logic->ValueWeb, whole / 2);
    EXPECT_NEAR(web->localScale().z, logic->ValueWeb, 1e-4f);
    EXPECT_TRUE(fps->InWeb);
    // Holding on: the web is gone by about 9.5 s in all.
    for (int i = 0; i < 60 * 5 && atticWeb(); ++i) frameWith([&](Input&) { logic->RemoveAttempt(); });
    EXPECT_FALSE(atticWeb()) << "torn down after about 9.5 s of holding";
    frames(2);
    EXPECT_FALSE(fps->InWeb) << "the player walks free";
}

}  // namespace
}  // namespace orv::test
