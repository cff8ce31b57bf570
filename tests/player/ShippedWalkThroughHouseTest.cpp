// The player's body against the house's openings: from the bed of the first
// morning the player walks, standing and then crouched, along navigation-mesh
// paths into every room, hall, stair and level of the house that the player
// can get into (docs/house.md), as a player does: turning the view towards
// the way ahead, the stick pushed forward, and E on a door in the way. The
// walk stops at the first place it cannot reach and names it.
#include "ShippedGame.h"

#include <cmath>
#include <sstream>

#include "engine/nav/NavigationWorld.h"
#include "engine/physics/CharacterController.h"

namespace orv::test {
namespace {

constexpr float attic = 19.5f, upper = 16.6f, ground = 13.7f, garage = 13.4f, cellar = 10.8f;

// A place is reached when the player's feet are inside its box (rooms: their
// walls' centre lines, the floor and a little above it).
struct Place {
    const char* name;
    float x0, x1, z0, z1;
    float y0, y1;
    vec2 target;  // a free spot inside, on the navigation mesh
};

Place room(const char* name, float x0, float x1, float z0, float z1, float floor, vec2 target) {
    return {name, x0, x1, z0, z1, floor - 0.2f, floor + 0.4f, target};
}

// In the order walked; the prison cell traps the player, so it comes last. Bedroom 1 is left both ways: through the walk-in
// closet's opening first, and entered again later through its door, Door1.
const std::vector<Place>& route() {
    static const std::vector<Place> places = {
        room("WalkInCloset", 5, 8, 9.5f, 12, upper, {6.5f, 10.2f}),
        room("UpperHall", 8, 10.5f, 0, 12, upper, {9.25f, 8}),
        room("UpperLanding", 10.5f, 13.1f, 10.7f, 12, upper, {11.2f, 11.4f}),
        room("Bedroom3", 13.1f, 18, 5, 12, upper, {15.5f, 8}),
        room("LinenCloset", 10.5f, 13.1f, 5, 6.2f, upper, {11.3f, 5.6f}),
        room("Study", 10.5f, 14, 0, 5, upper, {12.3f, 3.6f}),
        room("WestCorridor", 0, 8, 5.5f, 7, upper, {6.5f, 6.25f}),
        room("Nursery", 5, 8, 0, 5.5f, upper, {6.4f, 2.6f}),
        room("Bedroom2", 0, 5, 0, 5.5f, upper, {2.8f, 2.6f}),
        room("BathroomUF", 5, 8, 7, 9.5f, upper, {6.5f, 8.2f}),
        room("Bedroom1 (through Door1)", 0, 5, 7, 12, upper, {2.6f, 8.3f}),
        room("AtticMain (through the attic door, and back down through it)", 5, 13.1f, 2.5f, 9.5f, attic, {9, 5.5f}),
        {"Stair_GroundUp", 10.5f, 11.75f, 7, 10, 14, 16.6f, {11.1f, 8.5f}},
        room("StairLanding", 10.5f, 13.1f, 5, 6.2f, ground, {11.1f, 5.6f}),
        room("Hall", 8, 10.5f, 0, 12, ground, {9.25f, 2.5f}),
        room("LivingRoom", 0, 8, 0, 6, ground, {4.2f, 1.2f}),
        room("Kitchen", 0, 5, 6, 12, ground, {4.0f, 7.0f}),  // clear of the chair, which is no part of the mesh
        room("Pantry", 5, 8, 9, 12, ground, {6.5f, 10.5f}),
        room("Garage", -6, 0, 0, 8, garage, {-1.5f, 6.8f}),
        room("BathroomGF", 5, 8, 6, 9, ground, {6.5f, 7.5f}),
        room("GrandpaRoom", 10.5f, 18, 0, 5, ground, {16.3f, 2.5f}),
        room("DiningRoom", 13.1f, 18, 5, 12, ground, {16.8f, 10.8f}),
        {"Stair_CellarDown", 11.75f, 13.1f, 7, 10, 11, 13.7f, {12.4f, 8.5f}},
        room("CellarHall", 2, 18, 9.5f, 12, cellar, {16.5f, 10.8f}),
        room("Storage", 11.75f, 18, 3.5f, 9.5f, cellar, {15.6f, 6.5f}),
        room("Workshop", 4, 11.75f, 0, 5.5f, cellar, {7, 3}),
        room("BoilerRoom", 8, 11.75f, 5.5f, 9.5f, cellar, {9.2f, 7.2f}),
        room("SaunaChanging", 0, 4, 4.5f, 9.5f, cellar, {2, 5.6f}),
        room("LiftShaftCellar", 0, 2, 9.5f, 12, cellar, {1.05f, 10.75f}),
        room("PrisonCell", 4, 8, 5.5f, 9.5f, cellar, {6, 7.5f}),  // last: its door shuts on whoever walks in
    };
    return places;
}

// Joined to the bed on the navigation mesh (the enemies walk there), but not
// a walk for the player today: each is kept shut by the object named.
struct Closed {
    const char* places;
    vec3 spot;           // a point of the mesh in there
    const char* keeper;  // what keeps the player out
    const char* why;
};
const Closed closedToThePlayer[] = {
    {"Bastu", {2, cellar, 2.2f}, "BastuDoor", "the sauna door opens to a click on it, which the walk does not make"},
    {"ElectricRoom", {14, cellar, 2}, "Door_Electric", "the steel door stays locked until its target plate is shot"},
    {"UnderStairs", {11.1f, ground, 9}, "Door_UnderStairs", "the small door stays locked until the remote control"},
    {"SecretRoom", {15.5f, upper, 3.5f}, "Door_Secret", "the secret door opens by its button, a puzzle to come"},
    {"Vind2", {2.5f, 19.5f, 6.8f}, "SlidingDoorAttic", "the robot's room opens to the special key"},
    {"Backyard, Playhouse, OldHouse, Outhouse, WaterTower", {4, 13.4f, 20.5f}, "Door_Back",
     "the back door opens only for the enemies, the garage door is padlocked, the kitchen window is jumped through"},
    {"Antechamber, Cave, Nest, Pipe", {6, 8.1f, 21.5f}, "Door_Hatch",
     "the spider cellar's hatch is shut until its puzzle; its other flight starts in the backyard"},
};

struct ShippedWalkThroughHouseTest : ShippedGame {
    NavigationWorld* nav = nullptr;
    std::ostringstream trail;  // where the walk went, for a failure

    void SetUp() override {
        ShippedGame::SetUp();
        if (HasFatalFailure()) return;
        nav = world->service<NavigationWorld>();
        ASSERT_TRUE(nav && nav->hasNavMesh());
    }

    static bool inside(const Place& p, vec3 feet) {
        return feet.x > p.x0 && feet.x < p.x1 && feet.z > p.z0 && feet.z < p.z1 && feet.y > p.y0 && feet.y < p.y1;
    }

    // One frame of play: the view turned by `turn` degrees, the stick at `stick`.
    void playFrame(float turn, vec2 stick, bool pressE = false) {
        const float pixels = turn / (fps->cameraRotationSpeed * frameTime);
        frameWith([&](Input& in) {
            in.setMoveAxis(stick);
            in.addLook(vec2(pixels, 0));
            if (pressE) in.keyPress("E");
        });
        if (pressE) frameWith([&](Input& in) {
                in.setMoveAxis(stick);
                in.keyRelease("E");
            });
    }

    // The mesh point of a place's target, which must lie inside the place.
    vec3 targetOf(const Place& p) {
        const float floor = (p.y0 + p.y1) / 2;
        auto hit = nav->samplePosition(vec3(p.target.x, floor, p.target.y), 1.5f);
        EXPECT_TRUE(hit && inside(p, hit->position)) << p.name << ": its target is not on the mesh inside it";
        return hit ? hit->position : vec3(p.target.x, floor, p.target.y);
    }

    // Walks into the place; false when the player stays stuck in one spot
    // for 5 s, or is not there after a minute.
    bool walkInto(const Place& p) {
        const vec3 target = targetOf(p);
        std::vector<vec3> corners;
        size_t next = 0;
        double sinceProgress = 0, sinceDoorPress = 10, elapsed = 0;
        vec3 lastProgressAt = position();
        for (int frame = 0;; ++frame) {
            const vec3 feet = position();
            if (inside(p, feet) && horizontalDistance(feet, target) < 1.0f) return true;
            if (frame % 20 == 0) {  // the way from where the player is now
                NavPath path = nav->calculatePath(feet, target);
                if (path.status != NavPathStatus::Complete) {
                    trail << "  no path to " << p.name << " from " << feet.x << ", " << feet.y << ", " << feet.z << "\n";
                    return false;
                }
                corners = path.corners;
                next = 1;
            }
            while (next + 1 < corners.size() && horizontalDistance(feet, corners[next]) < 0.45f) ++next;
            const vec3 aim = next < corners.size() ? corners[next] : target;
            const vec2 to(aim.x - feet.x, aim.z - feet.z);
            const float wanted = glm::degrees(std::atan2(to.x, to.y));
            const float facing = glm::degrees(std::atan2(player->forward().x, player->forward().z));
            const float turn = std::remainder(wanted - facing, 360.0f);
            const vec2 stick(0, std::abs(turn) < 40 ? 1.0f : 0.2f);

            // Stuck: a door may be in the way, and a player presses E on it;
            // still stuck, they step back a little (what they bumped into
            // may fall) and go on.
            const bool pressE = sinceProgress > 0.4 && sinceDoorPress > 1.5;
            const bool stepBack = sinceProgress > 0.4 && !pressE && sinceDoorPress > 0.8 && sinceDoorPress < 1.1;
            playFrame(stepBack ? 0 : std::clamp(turn, -12.0f, 12.0f), stepBack ? vec2(0, -1) : stick, pressE);
            if (pressE) sinceDoorPress = 0;
            const double dt = pressE ? 2 * frameTime : frameTime;
            elapsed += dt;
            sinceDoorPress += dt;
            if (horizontalDistance(position(), lastProgressAt) > 0.15f) {
                lastProgressAt = position();
                sinceProgress = 0;
            } else {
                sinceProgress += dt;
            }
            if (sinceProgress > 5 || elapsed > 60) {
                const vec3 at = position();
                trail << "  stuck on the way to " << p.name << " at " << at.x << ", " << at.y << ", " << at.z << "\n";
                return false;
            }
        }
    }

    // The whole route; the name of the first place not reached, or "".
    std::string walkTheHouse(bool crouched) {
        for (const Place& p : route()) {
            if (!walkInto(p)) return p.name;
            const vec3 at = position();
            trail << "  " << p.name << " at " << at.x << ", " << at.y << ", " << at.z << "\n";
            if (crouched != fps->IsCrouched) return std::string(p.name) + " (the player's stance changed on the way)";
        }
        return "";
    }
};

TEST_F(ShippedWalkThroughHouseTest, StandingThePlayerWalksIntoEveryPlaceOpenToThem) {
    auto* body = player->get<CharacterController>();
    ASSERT_TRUE(body);
    const float standingHeight = body->height;
    EXPECT_EQ(walkTheHouse(false), "") << "the first place the standing player could not reach\n" << trail.str();
    EXPECT_EQ(body->height, standingHeight) << "the walk was made standing";
}

TEST_F(ShippedWalkThroughHouseTest, CrouchedThePlayerWalksIntoEveryPlaceOpenToThem) {
    tapKey("C");
    seconds(crouch->Anim->getClipLength("PlayerHukarSig") + 0.1);
    ASSERT_TRUE(fps->IsCrouched);
    EXPECT_EQ(walkTheHouse(true), "") << "the first place the crouched player could not reach\n" << trail.str();
    EXPECT_TRUE(fps->IsCrouched);
}

// What the walk leaves out is left out for a reason that still holds: the
// mesh reaches in, and the door that keeps the player out is there.
TEST_F(ShippedWalkThroughHouseTest, ThePlacesLeftOutAreKeptShutByTheirDoors) {
    const vec3 bed = position();
    for (const Closed& c : closedToThePlayer) {
        SCOPED_TRACE(std::string(c.places) + ": " + c.why);
        EXPECT_TRUE(nav->isReachable(bed, c.spot)) << "the mesh reaches in";
        EXPECT_TRUE(world->scene()->findIncludingInactive(c.keeper)) << c.keeper << " keeps the player out";
    }
}

}  // namespace
}  // namespace orv::test
