// The player's door ray in the shipped game: looking at an openable shows
// the door button, a press (E) works it, a press during its motion does
// nothing, and locked doors only rattle.
#include <vector>

#include "DoorsFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "game/ObjectsManager.h"
#include "game/PlayerStatus.h"
#include "interaction/DoorRay.h"

namespace orv::test {
namespace {

struct DoorRayPlayer : DoorsFixture {
    DoorRay* ray = nullptr;
    SceneObject* button = nullptr;

    // Runs the first day's wake-up until the player is free, then takes the
    // ray off the camera so that a test can point it anywhere.
    void SetUp() override {
        DoorsFixture::SetUp();
        for (int i = 0; i < 60 / step && !ray; ++i) {
            frames(1);
            SceneObject* o = scene().find("DoorRay");
            if (o && o->activeInHierarchy()) ray = o->get<DoorRay>();
        }
        ASSERT_TRUE(ray) << "the player never got free";
        frames(1);
        ray->object().setParent(nullptr, true);
        button = ray->Ring.get();
        ASSERT_TRUE(button);
        ASSERT_EQ(button->path(), "Player/PlayerControls/DoorButton");
    }

    void look(const Aim& aim) {
        ray->object().setPositionAndRotation(aim.from, math::lookRotation(aim.direction));
        frames(1);
    }
    // A finger down and up on the door button.
    void tapButton() {
        const vec2 centre = button->get<RectTransform>()->screenRect().center();
        world->input.beginFrame();
        world->input.touchBegin(1, centre);
        world->step(step);
        world->input.beginFrame();
        world->input.touchEnd(1, centre);
        world->step(step);
        frames(1);
    }
    void pressE() {
        world->input.beginFrame();
        world->input.keyPress("E");
        world->step(step);
        world->input.beginFrame();
        world->input.keyRelease("E");
        world->step(step);
    }
};

TEST_F(DoorRayPlayer, APressOpensAndClosesADoorButNotWhileItMoves) {
    SceneObject* leaf = leafOf("Door1");
    ASSERT_TRUE(leaf);
    look(aimAt(*leaf));
    EXPECT_TRUE(button->activeSelf()) << "the door button shows while the ray is on the door";

    pressE();
    EXPECT_EQ(leaf->name(), "ProcessState");
    EXPECT_FALSE(button->activeSelf()) << "nothing to do with a moving door";
    pressE();  // during the motion
    seconds(0.5);
    EXPECT_EQ(leaf->name(), "Innerdoor2") << "the second press did not turn it back";

    look(aimAt(*leaf));  // the open leaf, where it stands now
    EXPECT_TRUE(button->activeSelf());
    tapButton();
    seconds(0.5);
    EXPECT_EQ(leaf->name(), "Innerdoor") << "the door button works like E";
}

TEST_F(DoorRayPlayer, NothingAnswersLookingAwayPausedOrWhileCaught) {
    SceneObject* leaf = leafOf("Door1");
    ASSERT_TRUE(leaf);
    look(aimAt(*leaf));
    ASSERT_TRUE(button->activeSelf());
    ray->HandleButtonClick();
    look({vec3(0, 200, 0), vec3(0, 1, 0)});  // the sky: nothing
    EXPECT_FALSE(button->activeSelf());
    EXPECT_FALSE(ray->buttonClicked);
    look(aimAt(*leaf));
    EXPECT_EQ(leaf->name(), "Innerdoor") << "the dropped press does not open it later";

    Paused::IsPaused = true;
    pressE();
    EXPECT_FALSE(ray->buttonClicked) << "no presses while paused";
    EXPECT_EQ(leaf->name(), "Innerdoor");
    Paused::IsPaused = false;

    PlayerStatus* status = scene().find("PlayerManage")->get<PlayerStatus>();
    status->IsJumpscared = true;  // being caught
    look(aimAt(*leaf));
    EXPECT_FALSE(button->activeSelf());
    pressE();
    EXPECT_EQ(leaf->name(), "Innerdoor");
    status->IsJumpscared = false;
    look(aimAt(*leaf));
    EXPECT_TRUE(button->activeSelf());
}

// Locked doors answer a press with their rattle and the sound on their own
// source, never by opening; a second press while it rattles does nothing.
// Orvella is in this game: she is the one who forces the attic door.
TEST_F(DoorRayPlayer, LockedDoorsRattle) {
    world->settings().writeInt("Orvella", 1);
    struct Case {
        const char* holder;
        const char* clip;
        const char* name;
    };
    const Case cases[] = {{"Door_Back", "InnerdoorLocked", "Backdoor"},
                          {"Door_Attic", "InnerdoorLocked_1", "InnerdoorVind"},
                          {"Door_UnderStairs", "SmallDoorLocked", "SmallDoorRemote"},
                          {"Door_Electric", "InnerdoorLocked_3", "StealDoorLocked"},
                          {"Playhouse", "InnerdoorLocked_2", "LekhusDoorLocked"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holder);
        SceneObject* leaf = leafOf(c.holder);
        ASSERT_TRUE(leaf);
        Animation* anim = holder(c.holder)->get<Animation>();
        AudioSource* source = leaf->get<AudioSource>();
        ASSERT_TRUE(anim && source);
        look(aimAt(*leaf));
        EXPECT_TRUE(button->activeSelf());

        pressE();
        EXPECT_TRUE(anim->isPlaying(c.clip));
        EXPECT_EQ(source->oneShots().size(), 1u);
        pressE();
        EXPECT_EQ(source->oneShots().size(), 1u) << "no second rattle while the first runs";
        seconds(0.6);
        EXPECT_FALSE(anim->isPlaying());
        pressE();
        EXPECT_TRUE(anim->isPlaying(c.clip)) << "and it rattles again once it is still";
        seconds(0.6);
        EXPECT_EQ(leaf->name(), c.name) << "a locked door never opens for the player";
    }
}

// The puzzles' one-time fixtures, each a box in the open: a press uses it up
// for good. The microwave door also lights its sparks and leaves a noise.
TEST_F(DoorRayPlayer, OneTimeFixturesAreUsedOnce) {
    SceneObject* sparks = scene().create("MicroSparks");
    sparks->setActive(false);
    ray->MicroSparks = sparks;
    ray->NoiseSPWMicro = scene().create("NoiseSPWMicro");
    ray->NoiseSPWMicro->setPosition(vec3(3, 100, 3));
    struct Case {
        const char *name, *usedName;
    };
    const Case cases[] = {{"CarDoorInteract", "Interacted"},      {"LockerDoorSpiderCellar", "OpenedObject"},
                          {"Handskfack", "OpenedObject"},         {"TunnelLock", "OpenedObject"},
                          {"GridBackyardMove", "OpenedObject"},   {"NestDoor", "OpenedObject"},
                          {"MicroDoor", "OpenedObject"}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* fixture = scene().create(c.name);
        fixture->setPosition(vec3(x += 10, 100, 0));
        fixture->add<BoxCollider>();
        AudioSource* source = fixture->add<AudioSource>();
        source->clip = world->assets().load<AudioClip>("thud");
        Rigidbody* body = fixture->add<Rigidbody>();
        body->isKinematic = true;
        look({fixture->position() - vec3(0, 0, 2), vec3(0, 0, 1)});
        EXPECT_TRUE(button->activeSelf());
        pressE();
        EXPECT_EQ(fixture->name(), c.usedName);
        EXPECT_EQ(source->isPlaying(), std::string(c.name) != "MicroDoor") << "the microwave door has no sound of its own";
        EXPECT_EQ(body->isKinematic, std::string(c.name) != "CarDoorInteract") << "only the car door falls open";
        EXPECT_FALSE(button->activeSelf()) << "used up, it answers no more";
        scene().destroy(fixture);
    }
    EXPECT_TRUE(sparks->activeSelf());
    SceneObject* noise = scene().find("NoiseObject(Clone)");
    ASSERT_TRUE(noise);
    EXPECT_NEAR(glm::length(noise->position() - vec3(3, 100, 3)), 0, 0.5f);
}

// The two coffin locks of the spider cellar: opening the coffin that is not
// the chosen one sets off its bomb.
TEST_F(DoorRayPlayer, TheWrongCoffinLockSetsOffItsBomb) {
    ASSERT_TRUE(ray->OM);
    for (int chosen : {1, 2}) {
        SCOPED_TRACE(chosen);
        ray->OM->NumberChoosen = float(chosen);
        for (int coffin : {1, 2}) {
            SceneObject* bomb = scene().create("Bomb");
            bomb->setActive(false);
            (coffin == 1 ? ray->Bomb1 : ray->Bomb2) = bomb;
            SceneObject* lock = scene().create("1_CoffinLockSpiderCellar" + std::to_string(coffin));
            lock->setPosition(vec3(coffin * 10.0f, 100, 0));
            lock->add<BoxCollider>();
            look({lock->position() - vec3(0, 0, 2), vec3(0, 0, 1)});
            EXPECT_TRUE(button->activeSelf());
            pressE();
            EXPECT_EQ(lock->name(), "CoffinOpened");
            EXPECT_EQ(bomb->activeSelf(), coffin != chosen) << "coffin " << coffin;
            scene().destroy(lock);
            scene().destroy(bomb);
        }
    }
}

}  // namespace
}  // namespace orv::test
