// Two enemies patrolling the shipped house meet head-on where there is no
// room to pass: on the flight between the ground and the upper floor, and in
// the arch between the hall and the stair landing. Neither waits there for
// good: one that has got no nearer for a few seconds turns to another
// waypoint, and the other goes through.
#include "creatures/AI_RobotEnemy.h"
#include "enemies/AI_Orvella.h"
#include "player/ShippedGame.h"

namespace orv::test {
namespace {

// Where each of the two starts and the patrol point it heads for.
struct Leg {
    vec3 from, to;
};
struct Meeting {
    const char* name;
    const char* other;  // "GranpaParent" or "RobotEnemy"
    Leg orvella, others;
};

void PrintTo(const Meeting& m, std::ostream* os) { *os << m.name; }

std::string at(vec3 p) {
    char b[48];
    std::snprintf(b, sizeof b, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return b;
}

const Meeting meetings[] = {
    // Up the flight from its foot on the landing; down it from the upper hall.
    {"OnTheStairs", "GranpaParent", {{11.1f, 13.7f, 6.6f}, {12.3f, 16.6f, 3.6f}}, {{11.0f, 16.6f, 11.3f}, {9.25f, 13.7f, 2.5f}}},
    // From the hall east through the arch to the flight up; the guard robot
    // from the landing west through it into the hall.
    {"InTheHallArch", "RobotEnemy", {{9.9f, 13.7f, 5.9f}, {2.6f, 16.6f, 8.3f}}, {{11.4f, 13.7f, 5.5f}, {9.25f, 13.7f, 1.5f}}},
};

struct NarrowWays : ShippedGame, ::testing::WithParamInterface<Meeting> {
    void configure(SettingsStore& s) override {
        s.writeInt("Orvella", 1);
        const bool robot = std::string(GetParam().other) == "RobotEnemy";
        s.writeInt("Grandpa", robot ? 0 : 1);
        s.writeInt("MoreTraps", robot ? 1 : 0);
    }
    SceneObject* find(const char* name) { return world->scene()->findIncludingInactive(name); }

    // Puts an enemy at `from`, on its patrol to `to`.
    void send(SceneObject& enemy, const Leg& leg) {
        NavMeshAgent* agent = enemy.get<NavMeshAgent>();
        agent->setEnabled(false);
        enemy.setPosition(leg.from);
        agent->setEnabled(true);
        if (auto* robot = enemy.get<AI_RobotEnemy>()) {
            robot->CurrentTarget = leg.to;
        } else {
            AI_Orvella* ai = enemy.get<AI_Orvella>();
            ai->ChooseWaypoint();  // walking, to a waypoint of her own
            ai->CurrentTarget = leg.to;
        }
    }
};

TEST_P(NarrowWays, NeitherEnemyWaitsForTheOtherForGood) {
    const Meeting& m = GetParam();
    // Far below in the cellar, the player is neither seen nor heard.
    standAt(vec3(7.0f, 10.8f, 3.0f), 0);
    SceneObject* orvella = find("OrvellaParent");
    SceneObject* other = find(m.other);
    ASSERT_TRUE(orvella && other);
    ASSERT_TRUE(runUntil([&] { return orvella->activeSelf() && other->activeSelf(); }, 25)) << "both come in";
    frames(2);

    AI_Orvella* her = orvella->get<AI_Orvella>();
    NavMeshAgent* otherAgent = other->get<NavMeshAgent>();
    send(*orvella, m.orvella);
    send(*other, m.others);

    ASSERT_TRUE(runUntil([&] { return her->Agent->stalledTime() > 1 && otherAgent->stalledTime() > 1; }, 15))
        << "they never met where there is no room to pass";
    const vec3 herSpot = orvella->position(), otherSpot = other->position();
    EXPECT_LT(glm::distance(herSpot, otherSpot), 1.5f) << "face to face";

    EXPECT_TRUE(runUntil(
        [&] {
            return glm::distance(orvella->position(), herSpot) > 3 && glm::distance(other->position(), otherSpot) > 3;
        },
        40))
        << "held up for good: Orvella at " << at(orvella->position()) << ", " << m.other << " at "
        << at(other->position());
    EXPECT_FALSE(her->IsChasing) << "the player was never found";
}

INSTANTIATE_TEST_SUITE_P(Meetings, NarrowWays, ::testing::ValuesIn(meetings),
                         [](const ::testing::TestParamInfo<Meeting>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace orv::test
