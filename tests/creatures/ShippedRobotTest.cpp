// The guard robot of the extra traps in the shipped house: it comes 22 s into
// a game, sees the player in its view within 10 units, fires in bursts, kills
// them (a day lost), rolls back to its spawn, and dies for good by its weak point.
#include "creatures/AI_RobotEnemy.h"
#include "creatures/RobotShoot.h"
#include "enemies/AI_Orvella.h"
#include "engine/core/Layers.h"
#include "engine/core/MathUtil.h"
#include "game/PlayerStatus.h"
#include "player/ShippedGame.h"

namespace orv::test {
namespace {

struct Robot : ShippedGame {
    void configure(SettingsStore& s) override { s.writeInt("MoreTraps", 1); }

    SceneObject* robotObject() { return world->scene()->findIncludingInactive("RobotEnemy"); }
    AI_RobotEnemy* robot() { return robotObject()->get<AI_RobotEnemy>(); }
    RobotShoot* gun() { return robotObject()->getInChildren<RobotShoot>(true); }
    PlayerStatus* status() { return world->scene()->findComponent<PlayerStatus>(true); }

    void waitForRobot() {
        ASSERT_TRUE(runUntil([&] { return robotObject()->activeSelf(); }, 25));
        frames(2);  // it has started
    }
    // The robot stands at the south end of the hall, facing north, and the
    // player `distance` north of it; held, it stays on that spot (its agent off).
    void faceOff(float distance, bool held = false) {
        const vec3 at(9.25f, 13.7f, 0.8f);
        robotObject()->setPosition(at);
        robotObject()->setRotation(math::lookRotation(vec3(0, 0, 1)));
        robot()->Agent->setEnabled(!held);
        standAt(at + vec3(0, 0, distance), 180);
    }
};

TEST_F(Robot, ComesTwentyTwoSecondsIntoTheGameWithTheExtraTraps) {
    EXPECT_TRUE(world->scene()->findIncludingInactive("ExtraTraps")->activeSelf()) << "the traps are there from the start";
    ASSERT_TRUE(runUntil([&] { return robotObject()->activeSelf(); }, 25));
    EXPECT_NEAR(world->time.time, 22, 0.1);
    frames(2);
    const vec3 start = robotObject()->position();
    seconds(4);
    EXPECT_GT(horizontalDistance(robotObject()->position(), start), 2) << "it patrols";
    EXPECT_FALSE(robot()->IsChasing);
}

struct RobotWithoutTraps : ShippedGame {};

TEST_F(RobotWithoutTraps, NeverComesWithoutTheOption) {
    seconds(25);
    EXPECT_FALSE(world->scene()->findIncludingInactive("RobotEnemy")->activeSelf());
    EXPECT_FALSE(world->scene()->findIncludingInactive("ExtraTraps")->activeSelf());
}

TEST_F(Robot, SeesFiresAndKillsThePlayerThenGoesBackToItsSpawn) {
    waitForRobot();
    faceOff(6);  // standing there takes the player 0.25 s
    ASSERT_TRUE(robot()->IsChasing) << "it never saw the player 6 units ahead";
    EXPECT_TRUE(robot()->Seeing);
    EXPECT_TRUE(world->scene()->find("NoiseObject(Clone)")) << "its shout calls the house enemies";
    // The first burst comes 1.5 s after it has the player.
    seconds(1.0);
    EXPECT_FALSE(status()->Killed);
    ASSERT_TRUE(runUntil([&] { return status()->Killed; }, 1.5)) << "its burst never killed the player";
    EXPECT_FALSE(robot()->Agent->isActiveAndEnabled()) << "it stands still after the kill";
    ASSERT_TRUE(runUntil([&] { return days->CurrentDay == 2; }, 20)) << "the kill costs a day";
    const vec3 spawn = robot()->Spawn->position();
    ASSERT_TRUE(runUntil([&] { return robot()->Agent->isActiveAndEnabled(); }, 23));
    EXPECT_LT(horizontalDistance(robotObject()->position(), spawn), 0.5f) << "23 s later it is back at its spawn";
}

TEST_F(Robot, APlayerTooFarOrBehindItIsNotSeen) {
    waitForRobot();
    faceOff(10.8f, true);  // in view, in a clear line, beyond 10 units
    seconds(1);
    EXPECT_FALSE(robot()->IsChasing);
    EXPECT_GT(robot()->SquareMagnitude, robot()->ViewRange);
    robotObject()->setRotation(math::lookRotation(vec3(0, 0, -1)));  // its back to the player
    robotObject()->setPosition(robotObject()->position() + vec3(0, 0, 7));
    seconds(1);
    EXPECT_FALSE(robot()->IsChasing);
    faceOff(4, true);
    seconds(0.5);
    EXPECT_TRUE(robot()->IsChasing);
}

TEST_F(Robot, OutOfSightForFourSecondsItPatrolsAgain) {
    waitForRobot();
    faceOff(5);
    ASSERT_TRUE(robot()->IsChasing);
    standAt(vec3(3.0f, 13.7f, 9.0f), 0);  // the kitchen, through the walls
    seconds(0.2);
    EXPECT_FALSE(robot()->Seeing);
    EXPECT_TRUE(robot()->IsChasing);
    ASSERT_TRUE(runUntil([&] { return !robot()->IsChasing; }, 4.5));
    EXPECT_FALSE(status()->Killed);
}

TEST_F(Robot, ItsWeakPointDestroysItForGood) {
    waitForRobot();
    SceneObject* weakPoint = world->scene()->findPath("RobotEnemy/RobotProtect");
    ASSERT_TRUE(weakPoint);
    // The weapons find the robot from the collider their ray hit.
    AI_RobotEnemy* ai = weakPoint->getInParent<AI_RobotEnemy>();
    ASSERT_EQ(ai, robot());
    ai->KillRobot();
    EXPECT_TRUE(ai->Dead);
    EXPECT_TRUE(ai->Anim->isPlaying("die"));
    EXPECT_TRUE(world->scene()->findPath("RobotEnemy/DeadNoise")->activeSelf());
    EXPECT_EQ(robotObject()->layer(), *layers::index("Default"));
    EXPECT_FALSE(ai->Agent->isActiveAndEnabled());
    ai->KillRobot();  // a second hit changes nothing
    faceOff(4);
    seconds(3);
    EXPECT_FALSE(ai->IsChasing) << "a destroyed robot sees nothing";
    EXPECT_FALSE(status()->Killed);
}

struct RobotDesign : ShippedGame {
    void configure(SettingsStore& s) override {
        s.writeInt("Orvella", 1);
        s.writeInt("RoboDesigns", 1);
    }
};

TEST_F(RobotDesign, OrvellaComesInHerRobotDesign) {
    SceneObject* orvella = world->scene()->findIncludingInactive("OrvellaParent");
    ASSERT_TRUE(runUntil([&] { return orvella->activeSelf(); }, 10));
    frames(2);
    EXPECT_TRUE(orvella->findChild("RobotDesign")->activeSelf());
    EXPECT_FALSE(orvella->findChild("Model")->activeSelf());
    const AI_Orvella* ai = orvella->get<AI_Orvella>();
    ASSERT_TRUE(ai->WalkAnim && ai->Idle && ai->JumpscarePlayer);
    EXPECT_EQ(ai->WalkAnim->name, "orvella/robot_walk");
    EXPECT_EQ(ai->Search, ai->Idle);
    EXPECT_EQ(ai->Anim.get(), orvella->findChild("RobotDesign")->get<Animation>());
    EXPECT_FLOAT_EQ(orvella->findChild("Sounds/JumpscareHit")->get<AudioSource>()->pitch, 2);
    seconds(3);
    EXPECT_TRUE(ai->Anim->isPlaying()) << "she moves in her new figure";
}

TEST_F(Robot, OrvellaKeepsHerOwnLookWithoutTheRobotDesign) {
    SceneObject* orvella = world->scene()->findIncludingInactive("OrvellaParent");
    EXPECT_FALSE(orvella->findChild("RobotDesign")->activeSelf());
    EXPECT_EQ(orvella->get<AI_Orvella>()->WalkAnim->name, "orvella/walk");
}

}  // namespace
}  // namespace orv::test
