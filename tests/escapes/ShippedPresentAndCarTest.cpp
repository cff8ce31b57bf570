// What the door ray opens for the ways out in the shipped house: the holiday
// present with its gift, the car's doors and its bonnet.
#include <map>

#include "engine/core/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "escapes/CarManager.h"
#include "escapes/OpenPresent.h"
#include "interaction/DoorRay.h"
#include "player/ShippedGame.h"

namespace orv::test {
namespace {

// Plays the shipped scene through the door ray: stand somewhere, turn the view onto a point, read
// from the ring whether the target is offered, press E and look at what changed. Results are read
// from the scene itself, by counting objects of a name, by positions, and by the names that doors
// and bonnet take on as their state. The present's tests switch the holiday on first; the car's
// tests run on the plain fixture.
struct DoorRayTargets : ShippedGame {
    DoorRay* doorRay() { return world->scene()->findComponent<DoorRay>(true); }
    Scene& scene() { return *world->scene(); }
    // Turns the player and the view onto `point`, as the mouse would.
    void lookAt(vec3 point) {
        // The direction is measured from the door ray's own object, not from the player's
        // position, so that the ray itself meets the point.
        const vec3 d = point - doorRay()->object().position();
        // Yaw counts from +z towards +x: a point straight along +x gives atan2(1, 0), a quarter
        // turn.
        player->setRotation(glm::angleAxis(std::atan2(d.x, d.z), math::up));
        // The pitch below is an absolute angle, so the view has to be reset before TurnBy adds to
        // it.
        fps->ResetRotation();
        // A point 1 m ahead and 1 m below the ray gives atan2(1, 1), 45 degrees down, passed on as
        // -45.
        fps->TurnBy(vec2(0, -glm::degrees(std::atan2(-d.y, glm::length(vec2(d.x, d.z))))));
        // Gives the door ray frames to notice the new aim before a caller reads the ring.
        frames(2);
    }
    bool doorButtonShown() { return doorRay()->Ring->activeSelf(); }
    size_t count(const std::string& name) { return scene().findAllNamed(name, true).size(); }
};

// Without this setting the present stays inactive in the scene, as
// WithoutTheHolidayThereIsNoPresent checks.
struct ThePresent : DoorRayTargets {
    void configure(SettingsStore& s) override { s.writeInt("Holiday", 1); }
};

// What each opened present left: Grandpa's ragdoll, a dart, an explosion,
// shells or a trap.
std::string giftLeft(const std::map<std::string, size_t>& spawned) {
    std::string out;
    // Kinds with a zero count are left out and the rest joined in name order. One trap and seven
    // shells would read "1 BearTrap(Clone)+7 ItemAmmo(Clone)", which matches no single gift, so a
    // present that leaves two kinds fails the callers' checks.
    for (const auto& [name, n] : spawned)
        if (n) out += (out.empty() ? "" : "+") + std::to_string(n) + " " + name;
    return out.empty() ? "nothing" : out;
}

TEST_F(ThePresent, OpenedByTheDoorRayItLeavesAGiftAndIsGone) {
    SceneObject* present = scene().find("PresentOpenable");
    ASSERT_TRUE(present) << "the holiday shows the present";
    const vec3 at = present->position();
    // 1.3 m off along +z, turned by 180 degrees to face back down -z at the present.
    standAt(at + vec3(0, 0, 1.3f), 180);
    lookAt(at + vec3(0, 0.15f, 0));
    ASSERT_TRUE(doorButtonShown()) << "the present answers the door ray";
    const std::vector<std::string> gifts = {"ItemAmmo(Clone)", "ItemDart(Clone)", "BearTrap(Clone)",
                                            "GranpaRagdoll(Clone)", "Explosion(Clone)"};
    // Counted before opening, so that objects of these names already in the scene are not taken
    // for the gift.
    std::map<std::string, size_t> before;
    for (const std::string& g : gifts) before[g] = count(g);
    tapKey("E");
    frames(2);
    EXPECT_FALSE(scene().find("PresentOpenable")) << "the present is gone";
    EXPECT_EQ(count("PresentBurst(Clone)"), 1u) << "it went off in a puff of paper";
    std::map<std::string, size_t> spawned;
    for (const std::string& g : gifts) spawned[g] = count(g) - before[g];
    const std::string left = giftLeft(spawned);
    // The gift is random, so each of the six outcomes is accepted; shells come as seven or as one.
    EXPECT_TRUE(left == "7 ItemAmmo(Clone)" || left == "1 ItemAmmo(Clone)" || left == "1 ItemDart(Clone)" ||
                left == "1 BearTrap(Clone)" || left == "1 GranpaRagdoll(Clone)" ||
                left == "1 Explosion(Clone)")
        << left;
    for (SceneObject* o : scene().findAllNamed("ItemAmmo(Clone)", true)) {
        EXPECT_TRUE(o->compareTag("ammo")) << "shells the player can take";
        EXPECT_LT(glm::distance(o->position(), at), 1.5f) << "where the present stood";
    }
}

// Many presents, each opened once: every gift the game has comes out, one
// gift a present, and a present never opens twice.
TEST_F(ThePresent, EveryGiftComesOutOfSomePresent) {
    SceneObject* original = scene().find("PresentOpenable");
    ASSERT_TRUE(original);
    std::map<std::string, int> seen;
    for (int i = 0; i < 60; ++i) {
        // The original is never opened and serves as the template for each copy. The copies stand
        // in a row 0.02 m apart, the last one 1.18 m from the original.
        SceneObject* copy = scene().instantiate(*original, original->position() + vec3(0, 0, 0.02f * float(i)),
                                                original->rotation());
        std::map<std::string, size_t> before;
        for (const char* g : {"ItemAmmo(Clone)", "ItemDart(Clone)", "BearTrap(Clone)",
                              "GranpaRagdoll(Clone)", "Explosion(Clone)"})
            before[g] = count(g);
        // The Ref is taken while the copy still exists; it reads as null once the object is gone,
        // when the raw pointer may no longer be used.
        Ref<SceneObject> opened(copy);
        copy->get<OpenPresent>()->RandomGift();
        std::map<std::string, size_t> spawned;
        // Gifts of earlier rounds may still lie about, so each round counts only its own increase.
        for (const auto& [name, n] : before) spawned[name] = count(name) - n;
        ++seen[giftLeft(spawned)];
        frames(1);
        EXPECT_FALSE(opened.get()) << "an opened present is gone";
    }
    // Must come before the loop below, whose seen[gift] inserts a zero entry for a missing gift
    // and would change the size. A round that left nothing, or two kinds, would show up here as an
    // extra key.
    EXPECT_EQ(seen.size(), 6u) << testing::PrintToString(seen);
    for (const char* gift : {"7 ItemAmmo(Clone)", "1 ItemAmmo(Clone)", "1 ItemDart(Clone)",
                             "1 BearTrap(Clone)", "1 GranpaRagdoll(Clone)", "1 Explosion(Clone)"})
        EXPECT_GT(seen[gift], 0) << gift << " never came out: " << testing::PrintToString(seen);
    EXPECT_EQ(count("PresentBurst(Clone)"), 60u);
}

TEST_F(DoorRayTargets, WithoutTheHolidayThereIsNoPresent) {
    EXPECT_FALSE(scene().find("PresentOpenable"));
    EXPECT_TRUE(scene().findIncludingInactive("PresentOpenable")) << "it waits, hidden, for the holiday";
}

// The car's rusty doors come off when pulled; its bonnet lifts and drops
// shut, until the first hit on the wall throws it off.
TEST_F(DoorRayTargets, TheCarsDoorsComeOffAndItsBonnetOpens) {
    SceneObject* car = scene().findPath("House/HouseGround/Garage/RustyCar");
    ASSERT_TRUE(car);
    // Collected once, up front: a pulled door is renamed, so a later search by this name would
    // miss it.
    std::vector<SceneObject*> doors = scene().findAllNamed("CarDoorInteract", true);
    ASSERT_EQ(doors.size(), 2u);
    for (SceneObject* door : doors) {
        SCOPED_TRACE(door->path());
        const vec3 at = door->position();
        // The player stands on the outer side of each door, looking in: a door at lower x than the
        // car gives side -1, a place 1.2 m further towards -x and a yaw of 90, facing +x.
        const float side = at.x < car->position().x ? -1.0f : 1.0f;
        standAt(vec3(at.x + side * 1.2f, 13.4f, at.z), side < 0 ? 90 : 270);
        lookAt(at);
        ASSERT_TRUE(doorButtonShown());
        tapKey("E");
        EXPECT_EQ(door->name(), "Interacted");
        // No longer kinematic, the door is left to the physics, which needs the time below to drop
        // it.
        EXPECT_FALSE(door->get<Rigidbody>()->isKinematic);
        seconds(1.5);
        EXPECT_LT(door->position().y, at.y - 0.2f) << "it fell off";
        lookAt(door->position());
        EXPECT_FALSE(doorButtonShown()) << "a fallen door is nothing to pull";
    }

    SceneObject* bonnet = scene().findPath("House/HouseGround/Garage/RustyCar/Bonnet/Hinge/Motorhuv");
    ASSERT_TRUE(bonnet);
    const vec3 shut = bonnet->position();
    standAt(vec3(shut.x, 13.4f, shut.z - 1.6f), 0);  // before the car's nose
    lookAt(shut);
    ASSERT_TRUE(doorButtonShown());
    tapKey("E");
    // The name is the bonnet's state: ProcessState while it moves, Motorhuv2 when up, Motorhuv
    // when shut.
    EXPECT_EQ(bonnet->name(), "ProcessState");
    seconds(0.7);
    EXPECT_EQ(bonnet->name(), "Motorhuv2");
    EXPECT_GT(bonnet->position().y, shut.y + 0.1f) << "the bonnet is up";
    // The raised bonnet has moved, so the view must find it again before the second press.
    lookAt(bonnet->position());
    tapKey("E");
    seconds(0.7);
    EXPECT_EQ(bonnet->name(), "Motorhuv");
    // Back within a centimetre, so shut still serves as the reference height for the fall below.
    EXPECT_NEAR(bonnet->position().y, shut.y, 0.01f);

    CarManager* manager = scene().findComponent<CarManager>(true);
    ASSERT_EQ(manager->MotorHuvDown.get(), bonnet);
    manager->HitWall();  // the first run at the wall
    EXPECT_EQ(bonnet->name(), "MotorhuvIsDanger");
    seconds(1.5);
    EXPECT_LT(bonnet->position().y, shut.y - 0.15f) << "it came off its hinge";
    lookAt(bonnet->position());
    EXPECT_FALSE(doorButtonShown()) << "the fallen bonnet no longer opens";
}

}  // namespace
}  // namespace orv::test
