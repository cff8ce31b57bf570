// Where the house's doors stand open: an open leaf must not shut off part of
// a room. The boiler room's door opened into the room would stand 0.55 m from
// the boiler, too near for the player to pass to the room's west side, where
// items lie; it opens into the corridor.
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "interaction/AnimatedStuff.h"
#include "support/TestWorld.h"

namespace orv::test {
namespace {

TEST(ShippedDoorSwing, TheOpenBoilerRoomDoorLeavesTheWayPastTheBoiler) {
    auto world = makeWorld(true);
    world->settings().writeInt("CURVERSION", 2);
    ASSERT_TRUE(world->loadSceneNow("Scene"));
    SceneObject* holder = world->scene()->findIncludingInactive("Door12");
    ASSERT_TRUE(holder);
    AnimatedStuff* leaf = holder->getInChildren<AnimatedStuff>(true);
    ASSERT_TRUE(leaf);
    leaf->OpenAction();
    run(*world, 90, 1.0f / 60);
    ASSERT_EQ(leaf->object().name(), "Innerdoor2") << "the door stands open";

    // The player's capsule (radius 0.4) between the doorway and the room's west side.
    const LayerMask solid = defaultRaycastLayers() & ~layers::bit(*layers::index("Player"));
    for (vec3 feet : {vec3(9.75f, 10.8f, 9.0f), vec3(9.55f, 10.8f, 8.15f)})
        for (float height : {0.5f, 1.0f, 1.6f})
            EXPECT_FALSE(Physics::checkSphere(*world, feet + vec3(0, height, 0), 0.38f, solid, QueryTriggers::Ignore))
                << "no room at " << feet.x << ", " << feet.z << ", " << height << " m up";
}

}  // namespace
}  // namespace orv::test
