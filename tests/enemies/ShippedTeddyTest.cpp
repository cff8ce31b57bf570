// Velmira's teddy in the shipped game: taking it makes Orvella furious across
// the house (red eyes, the hunting sound, a chase without end) until 5 s
// after the player lets go of it; given to the crib in the nursery, it calms
// her, brings the ghost girl and records "Teddied" once she has gone.
#include "enemies/AI_Orvella.h"
#include "enemies/CribTrigger.h"
#include "enemies/Eyes_Orvella.h"
#include "enemies/TeddyHunt.h"
#include "engine/core/MeshRenderer.h"
#include "engine/physics/Rigidbody.h"
#include "interaction/PickRay.h"
#include "player/ShippedGame.h"

namespace orv::test {
namespace {

constexpr vec4 kRed{1, 0, 0, 1}, kWhite{1, 1, 1, 1};
const vec3 kBesideCrib{6.5f, 16.6f, 1.65f};  // in the nursery, the crib ahead to the south

struct ShippedTeddy : ShippedGame {
    void configure(SettingsStore& s) override { s.writeInt("Orvella", 1); }

    Scene& scene() { return *world->scene(); }
    AI_Orvella* orvella() { return scene().findIncludingInactive("OrvellaParent")->get<AI_Orvella>(); }
    TeddyHunt* hunt() { return scene().findComponent<TeddyHunt>(true); }
    PickRay* pick() { return scene().findComponent<PickRay>(true); }
    vec4 eyes() { return hunt()->OrvellaEyeM->material->color; }
    bool holdingTeddy() { return pick()->H_TE->activeSelf(); }
    bool furious() { return orvella()->IsAngry && hunt()->AlreadyHunted; }

    // The teddy lying about (the house's own, or one the player dropped),
    // held up before the view and taken with E.
    void takeTeddy() {
        SceneObject* teddy = nullptr;
        for (SceneObject* o : scene().findAllWithTag("teddy"))
            if (o->activeInHierarchy()) teddy = o;
        ASSERT_TRUE(teddy);
        teddy->setParent(nullptr, true);
        teddy->setPosition(pick()->object().position() + pick()->object().forward() * 1.2f);
        if (auto* body = teddy->get<Rigidbody>()) body->setVelocity(vec3(0));
        frames(1);
        tapKey("E");
        ASSERT_TRUE(holdingTeddy());
    }
};

// Taken far from her, the teddy starts a chase at once; let go, the fury
// outlasts it by 5 s, and taking it again within them keeps it going.
TEST_F(ShippedTeddy, TheFuryLastsWhileTheTeddyIsCarriedAndFiveSecondsMore) {
    AI_Orvella* ai = orvella();
    ASSERT_TRUE(ai->object().activeInHierarchy()) << "she came in on day 1";
    ASSERT_GT(glm::distance(ai->object().position(), position()), 6) << "she is far off";
    EXPECT_EQ(eyes(), kWhite);
    takeTeddy();
    frames(2);
    EXPECT_TRUE(furious());
    EXPECT_TRUE(ai->IsChasing) << "she hunts without having seen the player";
    EXPECT_EQ(eyes(), kRed);
    AudioSource* sound = hunt()->audioSource.get();
    seconds(1);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_NEAR(sound->volume, 0.5f, 0.03f) << "fading in at 0.5 a second";
    seconds(1);
    EXPECT_NEAR(sound->volume, 0.7f, 0.02f) << "up to 0.7";

    tapKey("Space");
    EXPECT_FALSE(holdingTeddy());
    seconds(4);
    EXPECT_TRUE(furious()) << "the fury outlasts the teddy";
    takeTeddy();
    seconds(3);
    EXPECT_TRUE(furious()) << "taken again in time: no pause";
    tapKey("Space");
    seconds(4.9);
    EXPECT_TRUE(furious());
    seconds(0.2);
    EXPECT_FALSE(furious());
    EXPECT_FALSE(ai->IsChasing);
    EXPECT_TRUE(ai->IsSearching) << "she searches where she stands";
    EXPECT_EQ(eyes(), kWhite);
    seconds(1.5);
    EXPECT_FALSE(sound->isPlaying()) << "the hunting sound faded out";
}

// Let fall into the crib, the teddy is taken: Orvella is sent beside the
// nursery at once, the fury ends, Velmira comes for 14 s and "Teddied" is
// written when she has gone, 16 s after the gift.
TEST_F(ShippedTeddy, TheCribCalmsTheHouseAndVelmiraTakesTheTeddy) {
    AI_Orvella* ai = orvella();
    CribTrigger* crib = scene().findComponent<CribTrigger>(true);
    ASSERT_TRUE(crib);
    SceneObject* velmira = crib->Velmira.get();
    ASSERT_TRUE(velmira);
    EXPECT_EQ(world->settings().readInt("Teddied", -1), 0) << "a new game has given nothing";
    takeTeddy();
    frames(2);
    ASSERT_TRUE(furious());
    standAt(kBesideCrib, 180);
    tapKey("Space");
    ASSERT_TRUE(runUntil([&] { return crib->TeddyFade; }, 1)) << "the teddy falls into the crib";
    SceneObject* teddy = crib->TeddyObj.get();
    ASSERT_TRUE(teddy);
    EXPECT_TRUE(teddy->compareTag("Untagged")) << "no item any more";
    EXPECT_LT(glm::distance(ai->object().position(), crib->Pos1->position()), 0.3f) << "sent by the crib at once";
    seconds(1.9);
    EXPECT_FALSE(velmira->activeSelf());
    seconds(0.2);
    EXPECT_TRUE(velmira->activeSelf());
    EXPECT_TRUE(crib->TeddyObj.get() == nullptr) << "the teddy has gone";
    EXPECT_TRUE(crib->VelmiraFades);
    seconds(3);
    EXPECT_FALSE(furious()) << "the fury ended 5 s after the gift";
    EXPECT_FALSE(ai->IsChasing);
    EXPECT_EQ(eyes(), kWhite);
    EXPECT_GT(crib->StartVelmiraBody.w, 0.9f) << "she has come";
    EXPECT_LE(crib->StartVelmiraHair.w, 0.3882353f + 0.2f / 60 + 1e-4f) << "her hair stays see-through";
    seconds(10.8);
    EXPECT_TRUE(velmira->activeSelf());
    EXPECT_EQ(world->settings().readInt("Teddied", -1), 0) << "not before she has gone";
    seconds(0.2);
    EXPECT_FALSE(velmira->activeSelf());
    EXPECT_EQ(world->settings().readInt("Teddied", -1), 1);
}

}  // namespace
}  // namespace orv::test
