// The mom spider in the shipped game: she appears the first time the player
// walks into her cave, sees and chases them on the navigation mesh, eats a
// player she catches (a day lost), and a weapon's hit stuns her.
#include "creatures/AI_MomSpider.h"
#include "creatures/Eyes_MomSpider.h"
#include "enemies/EnemyController.h"
#include "escapes/Enter_SC.h"
#include "game/PlayerStatus.h"
#include "player/Collaborators.h"
#include "player/ShippedGame.h"

namespace orv::test {
namespace {

// The scene pointers are looked up once per test and shared by the derived fixtures below, which
// change only the settings through configure and reuse the same walk and distance helpers.
struct MomSpider : ShippedGame {
    SceneObject* mom = nullptr;
    AI_MomSpider* ai = nullptr;
    Eyes_MomSpider* eyes = nullptr;
    PlayerStatus* status = nullptr;

    void SetUp() override {
        ShippedGame::SetUp();
        // A fatal gtest assertion in the base SetUp leaves only that function, so without this
        // check the lookups would run on a scene that may not have loaded.
        if (HasFatalFailure()) return;
        // She is inactive at the start of a game, so the lookup has to include inactive objects.
        mom = world->scene()->findIncludingInactive("MomSpider");
        ASSERT_TRUE(mom);
        ai = mom->get<AI_MomSpider>();
        eyes = mom->getInChildren<Eyes_MomSpider>(true);
        status = world->scene()->findComponent<PlayerStatus>(true);
        ASSERT_TRUE(ai && eyes && status);
    }
    // Down the antechamber and north through the cave's arch.
    void walkIntoTheCave() {
        standAt(vec3(4.0f, 8.1f, 17.6f), 0);
        holdStickForward();
        // Heading 0 walks toward growing z, here from 17.6 to past 21.2, so 3.6 units have to be
        // covered in 4 s. A failed ASSERT ends only this helper, and each calling test follows it
        // with a check of its own.
        ASSERT_TRUE(runUntil([&] { return position().z > 21.2f; }, 4)) << "stuck at " << testing::PrintToString(position());
        releaseStick();
    }
    float distanceToMom() const { return horizontalDistance(mom->position(), position()); }
};

TEST_F(MomSpider, AppearsTheFirstTimeThePlayerWalksIn) {
    EXPECT_FALSE(mom->activeSelf()) << "she waits out of sight";
    vec3 waiting = world->scene()->findPath("House/HouseMarkers/Places/MomSpiderPos")->position();
    EXPECT_LT(glm::distance(mom->position(), waiting), 0.01f);
    walkIntoTheCave();
    ASSERT_TRUE(mom->activeInHierarchy()) << "walking into the cave brings her";
    EXPECT_TRUE(world->scene()->findComponent<Enter_SC>(true)->Entered_SC);
    // Either state will do here, since she may still be running to a point when the walk ends. The
    // wait below is stricter: her body's AI and her eyes must both report the chase.
    EXPECT_TRUE(ai->RunningToPoint || ai->IsChasing);
    // She comes running at the player she sees from across the cave.
    ASSERT_TRUE(runUntil([&] { return ai->IsChasing && eyes->IsChasing; }, 6)) << "she never saw the player";
    EXPECT_TRUE(eyes->ScreamSee->activeSelf()) << "she shrieks when she sees them";
    EXPECT_TRUE(effects->NormalSee);
}

TEST_F(MomSpider, ChasesOnTheMeshAndEatsThePlayerForADay) {
    walkIntoTheCave();
    ASSERT_TRUE(runUntil([&] { return ai->IsChasing; }, 6));
    // Measured as the chase begins, with the stick already released, so the player stands still
    // and any closing in is hers. From 10 units away, for example, the next wait ends once she is
    // nearer than 7.
    float start = distanceToMom();
    ASSERT_TRUE(runUntil([&] { return distanceToMom() < start - 3; }, 6)) << "she did not close in";
    ASSERT_TRUE(runUntil([&] { return ai->IsEating; }, 15)) << "she never caught the player, " << distanceToMom() << " m away";
    EXPECT_TRUE(status->Killed);
    EXPECT_TRUE(world->scene()->findIncludingInactive("MomPlayer")->activeInHierarchy()) << "her own death view";
    EXPECT_FALSE(player->activeSelf());
    // A stun while she eats changes nothing.
    collab::call(mom, "AI_MomSpider", "HitMom");
    // The result of the call above is not checked; what counts is that the hit leaves no stun
    // behind while she eats.
    EXPECT_FALSE(ai->IsHit);
    ASSERT_TRUE(runUntil([&] { return days->CurrentDay == 2; }, 12)) << "the eaten player loses a day";
    // This wait starts only when the day has turned, so the two 12 s limits add up to 24 s, enough
    // for the 19 s of eating.
    ASSERT_TRUE(runUntil([&] { return !ai->IsEating; }, 12)) << "she stops eating after 19 s";
    EXPECT_TRUE(ai->IsWalking) << "and goes back on her rounds";
    EXPECT_FALSE(world->scene()->findComponent<Enter_SC>(true)->Entered_SC) << "the new morning is far from the caves";
}

TEST_F(MomSpider, AWeaponsHitStunsHerForHerStunClip) {
    walkIntoTheCave();
    ASSERT_TRUE(runUntil([&] { return ai->IsChasing; }, 6));
    // What a shot on the tag "spiderMom" does: the weapons call HitMom by name.
    ASSERT_TRUE(collab::call(mom, "AI_MomSpider", "HitMom"));
    EXPECT_TRUE(ai->IsHit);
    EXPECT_FALSE(ai->IsChasing);
    float stun = ai->Anim->getClipLength("Stunned");
    // The length comes from the clip itself, so the test follows a changed animation. More than
    // 0.5 s also keeps the shortened wait below above 0.3 s. A 2 s clip, for example, is checked
    // at 1.8 s and again at 2.2 s.
    ASSERT_GT(stun, 0.5f);
    vec3 at = mom->position();
    seconds(stun - 0.2f);
    EXPECT_TRUE(ai->IsHit) << "still stunned just before the clip ends";
    EXPECT_LT(horizontalDistance(mom->position(), at), 0.3f) << "a stunned spider stands";
    EXPECT_FALSE(effects->NormalSee);
    seconds(0.4);
    EXPECT_FALSE(ai->IsHit);
    EXPECT_TRUE(ai->IsChasing) << "the player is still in her cave: she comes again";
}

TEST_F(MomSpider, ANicheHidesThePlayerAndLeavingEndsTheChase) {
    walkIntoTheCave();
    ASSERT_TRUE(runUntil([&] { return ai->IsChasing; }, 6));
    standAt(vec3(-4.7f, 8.1f, 21.6f), 270);
    EXPECT_TRUE(status->HidingFromMom);
    // The hiding flag is expected as soon as the player stands in the niche, while her eyes get
    // five frames to notice that the player is out of view.
    frames(5);
    EXPECT_FALSE(eyes->Seeing) << "in the niche she cannot see them";
    // Out of sight long enough (4 s on Easy) she gives up.
    ASSERT_TRUE(runUntil([&] { return !ai->IsChasing; }, 6));
    // These two checks tell a chase she gave up from one that ended with a catch.
    EXPECT_FALSE(ai->IsEating) << "nor get at them";
    EXPECT_FALSE(status->Killed);
    EXPECT_TRUE(ai->IsWalking);
}

}  // namespace
}  // namespace orv::test

namespace orv::test {
namespace {

struct MomSpiderImpossible : MomSpider {
    void configure(SettingsStore& s) override { s.writeInt("Diff", 4); }
    // The count is taken afresh by name on each call, so it follows webs as they are laid. Both
    // tests must hold: a web at z 6 is left out by its place, and one in the cave that has a
    // parent is left out by that parent.
    int webs() const {
        int n = 0;
        for (SceneObject* o : world->scene()->findAllNamed("WebTrap"))
            if (o->position().z > 19.5f && !o->parent()) ++n;  // laid in the cave, not the house's own
        return n;
    }
};

TEST_F(MomSpiderImpossible, AnEndedChaseLaysThreeWebs) {
    EXPECT_FALSE(ai->CapableOfWebs) << "not before she appears";
    walkIntoTheCave();
    ASSERT_TRUE(runUntil([&] { return ai->IsChasing; }, 4));
    EXPECT_TRUE(ai->CapableOfWebs);
    EXPECT_FLOAT_EQ(ai->Run_Speed, 11);
    // The player gets away up the hatch's flight: leaving the cellar ends the chase.
    standAt(vec3(3.55f, 10.85f, 12.55f), 180);
    ASSERT_FALSE(ai->IsChasing);
    ASSERT_TRUE(ai->WebPregnant);
    // Fifteen frames at 60 a second are 0.25 s. Without taking them off, the first web would read
    // as 2.25 s instead of 2.5 s, outside the tolerance of 0.05 s.
    const double ended = world->time.time - 0.25;  // standing there took 15 frames after the exit
    struct Laid { double at; int webs; };
    // The times count from the end of the chase, but each wait starts at the web before it. The
    // longest gap is 13 - 7 = 6 s, within the limit of 8 s.
    for (Laid expected : {Laid{2.5, 1}, Laid{7, 2}, Laid{13, 3}}) {
        SCOPED_TRACE(expected.at);
        ASSERT_TRUE(runUntil([&] { return webs() == expected.webs; }, 8));
        EXPECT_NEAR(world->time.time - ended, expected.at, 0.05);
    }
    seconds(3);
    EXPECT_EQ(webs(), 3) << "three webs and no more";
    EXPECT_FALSE(ai->WebPregnant);
}

struct MomSpiderArachnophobia : MomSpider {
    void configure(SettingsStore& s) override { s.writeInt("Arachno", 1); }
};

TEST_F(MomSpiderArachnophobia, TheSpidersAreStandInsAndTheWebsAreGone) {
    for (const char* spider : {"MomSpider", "SpiderAtticParent"}) {
        SCOPED_TRACE(spider);
        SceneObject* model = world->scene()->findIncludingInactive(spider)->findChild("Model");
        // The body is hidden by switching off its renderers, inactive children included, so each
        // renderer is checked rather than the object's active state.
        for (MeshRenderer* r : model->findChild("Body")->getAllInChildren<MeshRenderer>(true))
            EXPECT_FALSE(r->enabled()) << r->object().name();
        EXPECT_TRUE(model->findChild("Spray")->activeSelf());
    }
    EXPECT_FALSE(world->scene()->findPath("House/HouseAttic/SpiderWebs")->activeSelf());
    EXPECT_FALSE(world->scene()->findIncludingInactive("WallSpider")->activeSelf());
    // She is the same spider: she still appears and comes for the player.
    walkIntoTheCave();
    EXPECT_TRUE(runUntil([&] { return ai->IsChasing; }, 6));
}

TEST_F(MomSpider, TheBookDropsHerBodyAndSheCrawlsOffWithTheKey) {
    SceneObject* controller = world->scene()->findIncludingInactive("EnemyController");
    auto* ec = controller->get<EnemyController>();
    SceneObject* corpse = world->scene()->findPath("MomInHouse/MomBody/Corpse");
    // Taken before the call that frees her, as the drop is measured against this height.
    const float hanging = corpse->position().y;
    // What putting the book in its place does.
    ASSERT_TRUE(collab::call(controller, "EnemyController", "MomFreed"));
    EXPECT_TRUE(ec->PutDownMom);
    seconds(2);
    EXPECT_LT(corpse->position().y, hanging - 0.8f) << "her body drops";
    // The player walks up to it and she crawls off down the hall.
    standAt(vec3(9.6f, 16.6f, 11.0f), 180);
    holdStickForward();
    ASSERT_TRUE(runUntil([&] { return ec->MomCrawl->activeSelf(); }, 3)) << "at " << testing::PrintToString(position());
    releaseStick();
    EXPECT_FALSE(ec->MomBody->activeSelf());
    SceneObject* key = ec->SpiderKey.get();
    // Letting go shows in the hierarchy: the key stops being a child of the crawling figure.
    ASSERT_TRUE(runUntil([&] { return key->parent() != ec->MomCrawl.get(); }, 5)) << "she lets go of the key";
    EXPECT_TRUE(key->compareTag("spiderkey"));
    // Both must hold, because PutDownMom is set when she is freed and clears only once the crawl
    // is over.
    EXPECT_TRUE(runUntil([&] { return !ec->MomCrawl->activeSelf() && !ec->PutDownMom; }, 8)) << "and is gone";
}

TEST_F(MomSpider, TheMorningAfterHerBodyFellSheHasCrawledOff) {
    SceneObject* controller = world->scene()->findIncludingInactive("EnemyController");
    auto* ec = controller->get<EnemyController>();
    ASSERT_TRUE(collab::call(controller, "EnemyController", "MomFreed"));
    // An ordinary death brings the next morning before the player has gone near the body, so the
    // walk that starts her crawl in the test above never happens.
    status->NormalDeath();
    ASSERT_TRUE(runUntil([&] { return days->CurrentDay == 2; }, 10));
    EXPECT_FALSE(ec->MomBody->activeSelf());
    EXPECT_FALSE(ec->ActivateTriggers->activeSelf());
    // Her crawl runs twenty times as fast: she is gone before the caption.
    EXPECT_TRUE(runUntil([&] { return !ec->MomCrawl->activeSelf() && !ec->PutDownMom; }, 1));
    EXPECT_EQ(ec->SpiderKey->parent(), nullptr) << "the key stays where she dropped it";
}

TEST_F(MomSpider, AFreezeShotLeavesHerFrozenAndTheKeyBehind) {
    SceneObject* controller = world->scene()->findIncludingInactive("EnemyController");
    auto* ec = controller->get<EnemyController>();
    collab::call(controller, "EnemyController", "MomFreed");
    // Called directly, after MomFreed, to start the crawl without walking the player up to the
    // body. The second that follows lets her get under way before the freeze.
    collab::call(controller, "EnemyController", "StartCrawlingMom");
    seconds(1);
    // What the freeze shot does to the crawling mom (tag "mom").
    ASSERT_TRUE(ec->MomCrawl->compareTag("mom"));
    ASSERT_TRUE(collab::call(controller, "EnemyController", "MomFroze"));
    EXPECT_TRUE(ec->MomKilled);
    vec3 at = ec->MomCrawl->position();
    seconds(1);
    EXPECT_LT(glm::distance(ec->MomCrawl->position(), at), 1e-4f) << "frozen, she crawls no further";
    // With the second above this makes 3.1 s since the freeze, by which time the doll has taken
    // the place of her full body.
    seconds(2.1);
    EXPECT_FALSE(ec->MomFullBody->activeSelf());
    EXPECT_TRUE(ec->DollFreezeMom->activeInHierarchy());
    EXPECT_EQ(ec->DollFreezeMom->parent(), nullptr);
    EXPECT_TRUE(ec->SpiderKey->activeInHierarchy());
    // With no parent, the key no longer depends on whether the crawling figure is active.
    EXPECT_EQ(ec->SpiderKey->parent(), nullptr);
}

TEST_F(MomSpider, ThePipesClosingSceneStopsHerToWatch) {
    walkIntoTheCave();
    // The chase has to be running first, or the scene would have nothing to stop.
    ASSERT_TRUE(runUntil([&] { return ai->IsChasing; }, 6));
    SceneObject* escapes = world->scene()->findIncludingInactive("Escapes");
    ASSERT_TRUE(collab::call(escapes, "Escapes", "EscapeCellar"));
    frames(2);
    // Only the components are switched off. The object itself is moved to its marker and goes on
    // playing an idle clip.
    EXPECT_FALSE(ai->enabled());
    EXPECT_FALSE(eyes->enabled());
    EXPECT_FALSE(eyes->ScreamSee->activeSelf());
    vec3 watch = world->scene()->findPath("House/HouseMarkers/Places/MomNewPos")->position();
    EXPECT_LT(glm::distance(mom->position(), watch), 0.01f);
    EXPECT_TRUE(ai->Anim->isPlaying("idle_5"));
}

}  // namespace
}  // namespace orv::test
