// The goods lift of the shipped house, worked like a player: the view turned
// onto its doors and buttons, E pressed, walked in and out with the stick.
#include "engine/core/MathUtil.h"
#include "escapes/Elevator.h"
#include "interaction/DoorRay.h"
#include "player/ShippedGame.h"

namespace orv::test {
namespace {

constexpr float cellar = 10.8f, kitchen = 13.7f;

struct TheLift : ShippedGame {
    Elevator* lift() { return world->scene()->findComponent<Elevator>(true); }
    DoorRay* doorRay() { return world->scene()->findComponent<DoorRay>(true); }
    SceneObject* car() { return &lift()->ElevatorAnim->object(); }
    // The object of this name nearest to `near` (the landings' buttons share names).
    SceneObject* nearest(const char* name, vec3 near) {
        SceneObject* best = nullptr;
        for (SceneObject* o : world->scene()->findAllNamed(name, true))
            if (!best || glm::distance(o->position(), near) < glm::distance(best->position(), near)) best = o;
        return best;
    }
    // Turns the player and the view onto the middle of `target`, as the mouse would.
    void lookAt(const SceneObject& target) {
        const vec3 d = target.position() - doorRay()->object().position();
        player->setRotation(glm::angleAxis(std::atan2(d.x, d.z), math::up));
        fps->ResetRotation();
        const float down = glm::degrees(std::atan2(-d.y, glm::length(vec2(d.x, d.z))));
        fps->TurnBy(vec2(0, -down));
        frames(2);
    }
    bool doorButtonShown() { return doorRay()->Ring->activeSelf(); }
    void press(const SceneObject& target) {
        lookAt(target);
        ASSERT_TRUE(doorButtonShown()) << target.path() << " does not answer";
        tapKey("E");
    }
    // Walks with the stick, facing `yaw`, until `done` or three seconds.
    bool walk(float yaw, const std::function<bool()>& done) {
        player->setRotation(glm::angleAxis(glm::radians(yaw), math::up));
        fps->ResetRotation();
        holdStickForward();
        bool reached = runUntil(done, 3);
        releaseStick();
        frames(10);
        return reached;
    }
    SceneObject* doors() { return nearest("ElevatorDoor1", car()->position() + vec3(1, 1, 0)); }
    SceneObject* carButton() { return nearest("ElevatorButtonCall", car()->position()); }
    bool inCar() { return horizontalDistance(position(), car()->position()) < 0.6f; }

    // Through the doors, opened with E, into the car.
    void walkIn() {
        if (lift()->ClosedLift) {
            press(*doors());
            seconds(1.2);
        }
        ASSERT_FALSE(lift()->ClosedLift);
        ASSERT_TRUE(walk(270, [&] { return position().x < 1.2f; })) << "never got into the car";
        ASSERT_TRUE(inCar());
    }
    // Doors shut, the car's button, and the ride; the player's feet never
    // leave the car's floor on the way.
    void ride(float to) {
        press(*doors());
        seconds(1.2);
        ASSERT_TRUE(lift()->ClosedLift);
        lookAt(*carButton());
        frameWith([](Input& in) { in.keyPress("E"); });
        EXPECT_TRUE(doorButtonShown()) << "the button stays offered after the press";
        frameWith([](Input& in) { in.keyRelease("E"); });
        float lowest = 1e9f, highest = -1e9f;
        bool fell = false;
        ASSERT_TRUE(runUntil([&] {
            const float onFloor = position().y - car()->position().y;
            lowest = std::min(lowest, onFloor);
            highest = std::max(highest, onFloor);
            fell = fell || fall->isFalling;
            return lift()->Idle() && std::abs(car()->position().y - to) < 1e-3f;
        }, 6)) << "the car never arrived";
        EXPECT_EQ(lift()->IsUp, to == kitchen);
        EXPECT_FALSE(fell) << "the rider fell";
        EXPECT_GT(lowest, -0.05f) << "the rider sank into the floor";
        EXPECT_LT(highest, 0.2f) << "the rider was left behind";
        frames(10);
        EXPECT_NEAR(position().y, to + 0.08f, 0.1f);
        EXPECT_TRUE(inCar());
    }
};

// Cellar to kitchen and back: every step a player takes, with the doors and
// the buttons through the door ray.
TEST_F(TheLift, RidesUpToTheKitchenAndDownToTheCellar) {
    ASSERT_TRUE(lift());
    ASSERT_FALSE(lift()->IsUp) << "it waits in the cellar";
    standAt(vec3(3.2f, cellar, 10.75f), 270);

    walkIn();
    ride(kitchen);
    press(*doors());
    seconds(1.2);
    ASSERT_TRUE(walk(90, [&] { return position().x > 3.0f; })) << "never got out into the kitchen";
    EXPECT_NEAR(position().y, kitchen, 0.1f) << "out on the kitchen floor";

    // Back in from the kitchen, where the car waits with its doors open.
    walkIn();
    ride(cellar);
    press(*doors());
    seconds(1.2);
    ASSERT_TRUE(walk(90, [&] { return position().x > 3.0f; })) << "never got out into the cellar";
    EXPECT_NEAR(position().y, cellar, 0.1f);
}

// The calls: the kitchen's needs the doors shut, the cellar's fetches the car
// down even with its doors open, and only while it is up.
TEST_F(TheLift, TheCallsOfTheTwoLandings) {
    Elevator* l = lift();
    SceneObject* kitchenCall = nearest("ElevatorButtonCall", vec3(2.1f, kitchen + 1.2f, 11.6f));
    SceneObject* cellarCall = nearest("ElevatorButtonCallDown", vec3(2.1f, cellar + 1.2f, 11.6f));
    ASSERT_TRUE(kitchenCall && cellarCall && kitchenCall != carButton());

    standAt(vec3(3.2f, cellar, 11.0f), 270);
    lookAt(*cellarCall);
    EXPECT_FALSE(doorButtonShown()) << "the car is down already: the cellar's call is not offered";

    l->OpenElevator();  // left open by someone in the cellar
    seconds(1.2);
    standAt(vec3(3.2f, kitchen, 11.0f), 270);
    press(*kitchenCall);
    seconds(5);
    EXPECT_FALSE(l->IsUp) << "the kitchen's call does nothing while the doors are open";
    EXPECT_NEAR(car()->position().y, cellar, 1e-3f);

    l->CloseElevator();
    seconds(1.2);
    press(*kitchenCall);
    ASSERT_TRUE(runUntil([&] { return l->IsUp; }, 6)) << "the shut car answers the kitchen's call";
    EXPECT_NEAR(car()->position().y, kitchen, 1e-3f);

    press(*doors());  // opened from the kitchen
    seconds(1.2);
    standAt(vec3(3.2f, cellar, 11.0f), 270);
    lookAt(*doors());
    EXPECT_FALSE(doorButtonShown()) << "from the cellar the car is out of reach";
    press(*cellarCall);
    seconds(0.5);
    lookAt(*cellarCall);
    EXPECT_FALSE(doorButtonShown()) << "nothing answers while the car moves";
    ASSERT_TRUE(runUntil([&] { return !l->IsUp && l->Idle(); }, 6)) << "the cellar's call fetched it, doors open";
    EXPECT_NEAR(car()->position().y, cellar, 1e-3f);
    EXPECT_FALSE(l->ClosedLift);
}

// While the car is away, neither landing opens onto an empty shaft: the car's
// roof is the kitchen's floor, its guard shuts the cellar's door.
TEST_F(TheLift, NoLandingOpensOntoTheEmptyShaft) {
    standAt(vec3(3.2f, kitchen, 10.75f), 270);
    ASSERT_TRUE(walk(270, [&] { return position().x < 1.4f; })) << "onto the roof of the car below";
    frames(30);
    EXPECT_NEAR(position().y, kitchen, 0.1f) << "standing on the car's roof, at the kitchen's floor";
    EXPECT_FALSE(fall->isFalling);

    standAt(vec3(3.2f, cellar, 10.75f), 270);
    lift()->AttemptUseElevator();
    ASSERT_TRUE(runUntil([&] { return lift()->IsUp; }, 6));
    walk(270, [&] { return position().x < 1.9f; });
    EXPECT_GT(position().x, 2.0f) << "the guard under the car keeps the player out of the shaft";
}

}  // namespace
}  // namespace orv::test
