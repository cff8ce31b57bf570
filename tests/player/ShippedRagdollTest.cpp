// The player's fallen body in the shipped game. After Orvella's catch and
// blow the dead player looks out of the body falling to the floor, facing
// her, with the blood on the screen, until the black comes; the next morning
// clears the body away. The body takes the blow at the neck, sounds once when
// it hits the floor (never after water) and removes itself after 7 s.
#include <functional>
#include <set>

#include "ShippedGame.h"
#include "enemies/AI_Orvella.h"
#include "enemies/EnemyController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/PlayerStatus.h"
#include "player/RagdollPL.h"

namespace orv::test {
namespace {

constexpr const char* kBody = "P_R_D(Clone)";

struct ShippedRagdollTest : ShippedGame {
    PlayerStatus* status = nullptr;

    void SetUp() override {
        ShippedGame::SetUp();
        if (HasFatalFailure()) return;
        status = world->scene()->findComponent<PlayerStatus>(true);
        ASSERT_TRUE(status && !status->RagdollPlayer.empty());
    }

    SceneObject* body() const { return world->scene()->find(kBody); }
    RagdollPL* bodyPart() const { return body() ? body()->getInChildren<RagdollPL>() : nullptr; }
    Camera* bodyCamera() const {
        RagdollPL* part = bodyPart();
        return part && part->CameraPlayer ? part->CameraPlayer->get<Camera>() : nullptr;
    }
    SceneObject* spawnBody(vec3 feet, float yaw) {
        return world->scene()->instantiate(status->RagdollPlayer, feet, glm::angleAxis(glm::radians(yaw), math::up));
    }
    // The one-shots the body part's source starts, each counted once, and
    // the clips they played.
    struct Sounds {
        std::set<uint64_t> ids;
        std::vector<std::string> clips;
        void sample(const RagdollPL* part) {
            const AudioSource* source = part ? part->get<AudioSource>() : nullptr;
            if (!source) return;
            for (const AudioVoice& v : source->oneShots())
                if (ids.insert(v.id).second) clips.push_back(v.clip ? v.clip->name : "");
        }
    };
    Sounds listen(double s) {
        Sounds heard;
        for (int i = 0; i < int(s / frameTime + 0.5); ++i) {
            frames(1);
            heard.sample(bodyPart());
        }
        return heard;
    }
    static vec3 flat(vec3 v) { return glm::normalize(vec3(v.x, 0, v.z)); }
    static float flatDistance(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }
};

TEST_F(ShippedRagdollTest, AfterHerCatchAndBlowTheScreenShowsTheFallenBodysViewFacingHer) {
    auto* controller = world->scene()->findPath("Enemies/EnemyController")->get<EnemyController>();
    SceneObject* orvella = controller->Orvella.get();
    ASSERT_TRUE(orvella);
    // The ground-floor hall, she at its north end coming south, the player at the south end.
    standAt({9.25f, 13.7f, 3.0f}, 0);
    orvella->setPosition({9.25f, 13.7f, 9.0f});
    orvella->setEulerAngles({0, 180, 0});
    orvella->setActive(true);
    orvella->get<AI_Orvella>()->ChooseWaypoint();
    ASSERT_TRUE(runUntil([&] { return status->Killed; }, 20)) << "she never caught and struck the player";
    frames(1);

    ASSERT_TRUE(body()) << "no fallen body";
    EXPECT_FALSE(player->activeInHierarchy());
    Camera* view = bodyCamera();
    ASSERT_TRUE(view);
    EXPECT_EQ(Camera::main(*world->scene()), view) << "the dead player's view is the body's";
    const float narrowed = status->PlayerCam->fieldOfView;
    EXPECT_LT(narrowed, 65) << "the view narrowed while turning to her";
    EXPECT_NEAR(view->fieldOfView, narrowed, 0.1f) << "and stays as narrow";
    EXPECT_TRUE(effects->BloodScreenHit->object().activeSelf());
    EXPECT_GT(glm::dot(flat(body()->forward()), flat(orvella->position() - body()->position())), 0.9998f)
        << "the body turns to face her";
    EXPECT_GT(glm::dot(flat(view->object().forward()), flat(orvella->position() - view->position())), 0.9f)
        << "and looks at her";
    const float eyeHeight = view->position().y;
    EXPECT_GT(eyeHeight, 13.7f + 1.4f) << "from about where the player's eyes were";

    // The body falls; the view goes down with it, still on, until the black.
    auto* black = world->scene()->findPath("GameFlow/Overlay/BlackScreen")->get<Image>();
    seconds(3);
    EXPECT_EQ(Camera::main(*world->scene()), view);
    EXPECT_LT(view->position().y, 13.7f + 0.7f) << "the body lies on the floor";
    EXPECT_GT(view->object().forward().y, 0.5f) << "on its back, looking up";
    EXPECT_GT(flatDistance(view->position(), orvella->position()), 1.0f) << "fallen away from her";
    EXPECT_FLOAT_EQ(bodyPart()->TimesDropped, 1) << "and has hit it";
    EXPECT_LT(black->color.w, 0.01f) << "nothing is black yet";
    seconds(2);
    EXPECT_GT(black->color.w, 0.99f) << "the black came after the death sequence's 3.5 s and its fade";

    // The next morning's reset takes the body away with its camera.
    SceneObject* bedRig = world->scene()->findIncludingInactive("BedRig");
    ASSERT_TRUE(bedRig);
    ASSERT_TRUE(runUntil([&] { return bedRig->activeSelf(); }, 5)) << "no morning";
    EXPECT_FALSE(body()) << "the body outlives the night";
    EXPECT_EQ(days->CurrentDay, 2);
}

// The neck takes the blow: -(force x direction) x NeckDrag + (0, -4, 0), the
// force Grandpa's when he caught the player and Orvella's otherwise. The
// joints only pass it on, so after the first physics step the whole body
// carries that impulse plus a step of gravity.
TEST_F(ShippedRagdollTest, TheNeckTakesTheBlowOfWhoeverCaughtThePlayer) {
    struct Case {
        const char* killer;
        void (PlayerStatus::*catchVariant)();
        vec3 impulse;
    } cases[] = {{"none", nullptr, {0, -4, 3}},
                 {"Orvella", &PlayerStatus::OrvellaCaughtYou, {0, -4, 3}},
                 {"Grandpa", &PlayerStatus::GrandpaCaughtYou, {0, -4, 7.5f}}};
    const float step = world->time.fixedDeltaTime;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.killer);
        // The middle of the upper hall, away from the walls.
        standAt({9.25f, 16.6f, 8.0f}, 0);
        // Grandpa is not in the house yet: a stand-in by his name, to the east.
        const bool byGrandpa = c.catchVariant == &PlayerStatus::GrandpaCaughtYou;
        SceneObject* grandpa = byGrandpa ? world->scene()->create("GranpaParent") : nullptr;
        if (grandpa) grandpa->setPosition({10.2f, 16.6f, 8.0f});
        // Through std::invoke: GCC 12's sanitizer build compiles the call
        // (status->*c.catchVariant)() with a `this` it never loaded.
        if (c.catchVariant) std::invoke(c.catchVariant, status);
        status->KnockDeath();
        ASSERT_TRUE(body());
        world->step(step);  // one physics step
        if (grandpa) {
            EXPECT_GT(glm::dot(flat(body()->forward()), flat(grandpa->position() - body()->position())), 0.9998f)
                << "the body faces Grandpa";
            world->scene()->destroy(grandpa);
        }

        vec3 momentum(0);
        float mass = 0;
        for (Rigidbody* part : body()->getAllInChildren<Rigidbody>()) {
            momentum += part->mass * part->velocity();
            mass += part->mass;
        }
        const vec3 gravity = mass * vec3(0, -9.81f, 0) * step;
        EXPECT_NEAR(momentum.x - gravity.x, c.impulse.x, 0.05f);
        EXPECT_NEAR(momentum.y - gravity.y, c.impulse.y, 0.05f);
        EXPECT_NEAR(momentum.z - gravity.z, c.impulse.z, 0.05f);
        if (!c.catchVariant) {
            // No killer to face: the body's camera looks the way the player looked.
            const vec3 looked = fps->CamPivot->forward();
            EXPECT_GT(glm::dot(bodyCamera()->object().forward(), looked), 0.99f);
        }
        ASSERT_TRUE(runUntil([&] { return !status->Killed && player->activeSelf() && fps->isAllowedToMove; }, 40))
            << "the next day never came";
    }
}

// Dropped where it falls: one floor sound (OnlyOnce), the clip of the ground
// it lands on, none once in water.
TEST_F(ShippedRagdollTest, OneSoundOnTheFirstHitOfTheFloorAndNoneInWater) {
    struct Case {
        const char* where;
        vec3 feet;
        size_t sounds;
        bool outdoors;
        bool wet;
    } cases[] = {{"the upper hall's boards", {9.25f, 16.6f, 8.0f}, 1, false, false},
                 {"the backyard's gravel path", {4.0f, 13.4f, 22.2f}, 1, true, false},
                 {"the sauna's wet changing room", {2.0f, 10.8f, 7.0f}, 0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        SceneObject* spawned = spawnBody(c.feet, 0);
        RagdollPL* part = spawned->getInChildren<RagdollPL>();
        ASSERT_TRUE(part && part->OnlyOnce);
        Sounds heard = listen(5);
        ASSERT_EQ(heard.ids.size(), c.sounds);
        EXPECT_EQ(part->Stopped, c.wet);
        EXPECT_FLOAT_EQ(part->TimesDropped, c.sounds);
        if (c.sounds) {
            if (c.outdoors) EXPECT_EQ(heard.clips[0], part->GrusFall->name);
            else EXPECT_TRUE(heard.clips[0].starts_with("body_fall_")) << heard.clips[0];
            EXPECT_EQ(spawned->layer(), *layers::index("Door")) << "the hit is recorded on the part's parent";
        }

        // Lifted and dropped again: no second sound.
        SceneObject* torso = &part->object();
        torso->setPosition(torso->position() + vec3(0, 0.8f, 0));
        heard = listen(1.5);
        EXPECT_TRUE(heard.ids.empty());
        world->scene()->destroy(spawned);
        frames(1);
    }
}

TEST_F(ShippedRagdollTest, TheBodyRemovesItselfSevenSecondsAfterItsLookSettles) {
    SceneObject* spawned = spawnBody({9.25f, 16.6f, 8.0f}, 0);
    RagdollPL* part = spawned->getInChildren<RagdollPL>();
    ASSERT_TRUE(part && part->LookCamVal);
    seconds(0.15);
    EXPECT_FALSE(part->LookCamVal);
    seconds(6.9);
    EXPECT_EQ(body(), spawned) << "gone early";
    seconds(0.15);
    EXPECT_FALSE(body()) << "still there after 7.1 s";
}

}  // namespace
}  // namespace orv::test
