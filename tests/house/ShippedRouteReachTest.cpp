// The pipe and the robot ways out, for a standing player, in every item
// preset of the shipped house (Easy, no enemy): each item the way needs and
// each of its targets has a place on the floor, reachable from the bed on the
// navigation mesh, where the player's capsule stands and from which the view
// meets that item or target first within the interaction ray's reach; and
// the walk there, through every doorway, hatch, flight, cave passage, gate
// and the pipe, leaves room for the standing player's capsule, which is
// wider than the mesh's agent. The steps are taken in order, and what each
// opens is opened as the player opens it. The mesh runs through doors, so the
// ways the player cannot take are shut on it (the back door, which only the
// enemies open, the padlocked garage door, and the spider cellar's hatch
// until its key): the player gets into the backyard by the kitchen window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Paused.h"
#include "interaction/HandlePuzzles.h"
#include "interaction/PickRay.h"
#include "interaction/StealDoorHit.h"
#include "support/TestWorld.h"

namespace orv::test {
namespace {

// A step of a way out: the target used (all of that name), and what using
// it opens, done as the game does it once the player has used it.
struct Step {
    const char* target;
    std::function<void(Scene&)> opens;
    bool newWays = false;  // it opens a way through the house: the items are fetched again by the ways it opens
};
struct Route {
    const char* name;
    std::vector<std::string> items;  // tags of the items it needs
    std::vector<Step> steps;
};

HandlePuzzles& puzzles(Scene& s) { return *s.findComponent<HandlePuzzles>(true); }
// The ways through the house the mesh knows and the player cannot take, by
// the objects that shut them, and how much of the floor each shuts.
struct Shut {
    const char* object;
    vec3 size;
};
const Shut shutWays[] = {{"Door_Back", {1.4f, 2, 0.8f}}, {"GaragePort", {3.2f, 2, 0.8f}}, {"Door_Hatch", {1.4f, 2, 0.8f}}};
void openFor(Scene& s, const char* shut) {
    s.findPath(std::string("ShutWays/") + shut)->get<NavMeshObstacle>()->carving = false;
}

const Route pipe = {"pipe",
                    {"spiderkey", "wheelcrank", "woodenstick", "chaincutter", "rustypadlockkey"},
                    {{"LuckaVRclosed",
                      [](Scene& s) {
                          puzzles(s).OpenHatchSpiderCellar();
                          openFor(s, "Door_Hatch");
                          // the first walk down kicks the boards at the flight's foot away
                          SceneObject* player = s.findIncludingInactive("Player");
                          player->setActive(true);
                          player->setPosition(s.findIncludingInactive("KickHatch")->position() + vec3(0, 0.1f, 0));
                      },
                      true},
                     {"WheelCrankCollider", [](Scene& s) { puzzles(s).WheelCrankRotate(); }},
                     {"ironDoorLock", [](Scene& s) { puzzles(s).WoodenStickPlaced(); }},
                     {"ChainCutCollider", [](Scene& s) { puzzles(s).CutChains(); }},
                     {"PadlockSpiderCellar", [](Scene& s) { puzzles(s).UseRustyPadlock(); }},
                     {"1_IronDoor_L", [](Scene& s) { puzzles(s).OpenIronDoors(); }},
                     {"SpiderCellarEscape", {}}}};
const Route robot = {"robot",
                     {"armborst", "arrow", "eckey", "baton", "specialkey", "data"},
                     {{"SkjutplattaCollider", [](Scene& s) { s.findComponent<StealDoorHit>(true)->OpenIt(); }},
                      {"ElectricCoilDoor", [](Scene& s) { puzzles(s).UseElecKey(); }},
                      {"ColliderChargeBaton", {}},
                      {"SpecialKeyLock", [](Scene& s) { puzzles(s).UseSpecialKey(); }},
                      {"RechargingBulb", {}},
                      {"CollPlaceData", {}},
                      {"ButtonRoboSparking", {}},
                      {"CollEnterBody", {}}}};

struct Case {
    const Route* route;
    int preset;
};

std::string at(vec3 p) {
    std::ostringstream s;
    s.precision(3);
    s << "(" << p.x << ", " << p.y << ", " << p.z << ")";
    return s.str();
}

class ShippedRouteReachTest : public testing::TestWithParam<Case> {
protected:
    static constexpr float dt = 1.0f / 60;
    static constexpr float eyeHeight = 1.6f;  // the standing player's view
    std::unique_ptr<World> world;
    NavigationWorld* nav = nullptr;
    PhysicsWorld* physics = nullptr;
    float radius = 0, height = 0;  // the standing player's capsule, with the skin it keeps off things
    LayerMask solid = 0, rayLayers = 0;
    float reach = 0;
    vec3 bed{0}, windowInside{0}, windowOutside{0};  // where the player wakes, and the kitchen window's two sides

    void SetUp() override {
        Paused::IsPaused = false;
        world = makeWorld(true);
        for (const char* key : {"Orvella", "Grandpa", "Diff"}) world->settings().writeInt(key, 0);
        world->settings().writeInt("CURVERSION", 2);
        world->settings().writeInt("PresetChoosin", GetParam().preset + 1);
        std::vector<std::string> errors;
        ASSERT_TRUE(world->loadSceneNow("Scene", &errors)) << ::testing::PrintToString(errors);
        run(*world, 2, dt);
        nav = world->service<NavigationWorld>();
        physics = world->service<PhysicsWorld>();
        ASSERT_TRUE(nav && nav->hasNavMesh() && physics);
        SceneObject* player = scene().findIncludingInactive("Player");
        auto* body = player ? player->get<CharacterController>() : nullptr;
        auto* ray = scene().findComponent<PickRay>(true);
        ASSERT_TRUE(body && ray);
        radius = body->radius + body->skinWidth;
        height = body->height + body->skinWidth;
        reach = ray->RaycastDis;
        for (const std::string& n : ray->LayersIncluded) rayLayers |= layers::bit(*layers::index(n));
        // What the player's body stands against; the openables (which the
        // player opens on the way) and the loose items are left out.
        const int self = *layers::index("Player");
        for (int l = 0; l < layers::count; ++l)
            if (l != self && physics->layersCollide(self, l)) solid |= layers::bit(l);
        solid &= ~layers::mask({"Door", "Non-Ground", "Item"});
        SceneObject* group = scene().create("ShutWays");
        for (const Shut& shut : shutWays) {
            SceneObject* way = scene().findIncludingInactive(shut.object);
            ASSERT_TRUE(way) << shut.object;
            SceneObject* o = scene().create(shut.object, group);
            o->setPositionAndRotation(way->position(), way->rotation());
            auto* block = o->add<NavMeshObstacle>();
            block->size = shut.size;
            block->center = vec3(0, 1, 0);
            block->carving = true;
        }
        run(*world, 2, dt);
        bed = onMesh("PositionPlayerBack");
        windowInside = onMesh("PosInside");
        windowOutside = onMesh("PosOutside");
    }
    vec3 onMesh(const char* place) {
        SceneObject* o = scene().findIncludingInactive(place);
        EXPECT_TRUE(o) << place;
        auto hit = o ? nav->samplePosition(o->position(), 1) : std::nullopt;
        EXPECT_TRUE(hit) << place << " is not on the mesh";
        return hit ? hit->position : vec3(0);
    }
    void TearDown() override {
        world.reset();
        Paused::IsPaused = false;
    }
    Scene& scene() { return *world->scene(); }

    // The player's feet on the floor under a point of the mesh (which lies a
    // little above or below the floor).
    std::optional<vec3> floorUnder(vec3 p) {
        auto hit = physics->raycast(p + vec3(0, 0.5f, 0), vec3(0, -1, 0), 1.0f, solid, QueryTriggers::Ignore);
        if (!hit) return std::nullopt;
        return vec3(p.x, hit->point.y, p.z);
    }
    // The capsule's three spheres: above the steps it climbs, its middle, its head.
    std::array<float, 3> sphereHeights() const { return {0.35f + radius, height / 2, height - radius}; }
    bool standsAt(vec3 feet) {
        for (float y : sphereHeights())
            if (touches(feet + vec3(0, y, 0))) return false;
        return true;
    }
    // Whether a sphere of the capsule's radius there meets something solid.
    // The physics' overlap reports boxes a little short of the sphere too:
    // boxes are measured here.
    bool touches(vec3 centre) {
        for (Collider* c : physics->overlapSphere(centre, radius, solid, QueryTriggers::Ignore)) {
            const auto* box = dynamic_cast<const BoxCollider*>(c);
            if (!box) return true;
            const SceneObject& o = c->object();
            const vec3 half = box->size / 2.0f;
            const vec3 nearest = o.transformPoint(glm::clamp(o.inverseTransformPoint(centre), box->center - half,
                                                             box->center + half));
            if (glm::distance(nearest, centre) < radius) return true;
        }
        return false;
    }
    // The places near `p` where the capsule stands, nearest first: the mesh
    // keeps only its agent's narrower radius off the walls, and the player
    // keeps theirs.
    std::vector<vec3> standingPlacesNear(vec3 p, float within) {
        std::vector<vec3> out;
        auto feet = floorUnder(p);
        if (!feet) return out;
        if (standsAt(*feet)) out.push_back(*feet);
        for (float r = 0.05f; r <= within + 1e-3f; r += 0.05f)
            for (int k = 0; k < 16; ++k) {
                const float t = glm::radians(22.5f * k);
                if (auto f = floorUnder(*feet + r * vec3(std::sin(t), 0, std::cos(t))); f && standsAt(*f))
                    out.push_back(*f);
            }
        return out;
    }
    // Whether the capsule moves from `a` to `b` (both places it stands)
    // without running into anything. Up or down a step its feet stay at
    // the higher tread while it is over the lower one: there it has to
    // stand at both places with its feet that high.
    bool moves(vec3 a, vec3 b) {
        const vec3 along = b - a;
        const float length = glm::length(along);
        if (length < 1e-4f) return true;
        if (std::abs(along.y) > 0.1f) {
            const float high = std::max(a.y, b.y);
            return standsAt(vec3(a.x, high, a.z)) && standsAt(vec3(b.x, high, b.z));
        }
        for (float y : sphereHeights())
            if (physics->sphereCast(a + vec3(0, y, 0), radius - 0.02f, along, length, solid, QueryTriggers::Ignore))
                return false;
        return true;
    }
    // The first point of the walk along `corners` where the standing
    // capsule finds no way on; none when it walks all of it.
    std::optional<vec3> tightSpot(const std::vector<vec3>& corners) {
        const float within = radius - nav->settings().agentRadius + 0.35f;
        std::optional<vec3> last;
        for (size_t i = 0; i + 1 < corners.size(); ++i) {
            const vec3 a = corners[i], b = corners[i + 1];
            const int steps = std::max(1, int(glm::length(b - a) / 0.25f));
            for (int s = i == 0 ? 0 : 1; s <= steps; ++s) {
                const vec3 p = glm::mix(a, b, float(s) / float(steps));
                std::optional<vec3> next;
                for (vec3 place : standingPlacesNear(p, within))
                    if (!last || moves(*last, place)) {
                        next = place;
                        break;
                    }
                if (!next) return p;
                last = next;
            }
        }
        return std::nullopt;
    }

    static vec3 aimPoint(SceneObject& o) {
        const BoxCollider* box = o.get<BoxCollider>();
        return box ? o.transformPoint(box->center) : o.position();
    }
    static bool inBox(SceneObject& o, vec3 p) {
        const BoxCollider* box = o.get<BoxCollider>();
        if (!box) return false;
        return glm::all(glm::lessThanEqual(glm::abs(o.inverseTransformPoint(p) - box->center), box->size / 2.0f));
    }
    // What the view from `eye` towards `target` meets first, within reach.
    SceneObject* firstSeen(vec3 eye, SceneObject& target) {
        const vec3 to = aimPoint(target) - eye;
        if (glm::length(to) > reach) return nullptr;
        auto hit = physics->raycast(eye, to, reach, rayLayers, QueryTriggers::Ignore);
        return hit ? hit->object : nullptr;
    }
    static bool isPartOf(SceneObject* o, SceneObject& target) {
        for (; o; o = o->parent())
            if (o == &target) return true;
        return false;
    }

    static float length(const NavPath& path) {
        float sum = 0;
        for (size_t i = 0; i + 1 < path.corners.size(); ++i) sum += glm::distance(path.corners[i], path.corners[i + 1]);
        return sum;
    }

    // "" when the player can walk from the bed to a place from which they
    // use `target` (stand inside it, for a volume); else what stops them.
    std::string reachable(SceneObject& target, bool volume) {
        const vec3 c = aimPoint(target);
        std::vector<vec3> around;
        if (volume) {
            around.push_back(c);
        } else {
            for (float r : {0.5f, 0.8f, 1.1f, 1.5f, 2.0f, 2.6f, 3.3f})
                for (int a = 0; a < 16; ++a) {
                    const float t = glm::radians(22.5f * a);
                    around.push_back(c + vec3(r * std::sin(t), 0, r * std::cos(t)));
                }
        }
        std::map<std::string, int> why;
        std::vector<std::pair<float, std::vector<NavPath>>> ways;
        for (vec3 p : around) {
            // the floor below the point, on the level of the thing used
            auto onMesh = volume ? nav->samplePosition(p, 1.5f) : nav->samplePosition(p - vec3(0, 1.1f, 0), 1.3f);
            if (!onMesh || glm::length(vec2(onMesh->position.x - p.x, onMesh->position.z - p.z)) > 0.3f) continue;
            const vec3 spot = onMesh->position;
            if (!volume && (spot.y > c.y + 0.3f || spot.y < c.y - 2.4f)) continue;  // another floor
            auto feet = floorUnder(spot);
            if (!feet || !standsAt(*feet)) {
                ++why["the player has no room to stand"];
                continue;
            }
            if (volume && !inBox(target, *feet + vec3(0, 0.3f, 0))) continue;
            if (!volume) {
                SceneObject* seen = firstSeen(*feet + vec3(0, eyeHeight, 0), target);
                if (!isPartOf(seen, target)) {
                    ++why["the view meets " + (seen ? seen->name() : std::string("nothing")) + " first"];
                    continue;
                }
            }
            // from the bed, or out of the kitchen window
            std::vector<NavPath> legs{nav->calculatePath(bed, spot)};
            if (legs[0].status != NavPathStatus::Complete)
                legs = {nav->calculatePath(bed, windowInside), nav->calculatePath(windowOutside, spot)};
            if (std::any_of(legs.begin(), legs.end(), [](const NavPath& p) { return p.status != NavPathStatus::Complete; })) {
                ++why["no path from the bed"];
                continue;
            }
            float total = 0;
            for (const NavPath& leg : legs) total += length(leg);
            ways.emplace_back(total, std::move(legs));
        }
        std::sort(ways.begin(), ways.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < ways.size() && i < 4; ++i) {
            std::optional<vec3> tight;
            for (const NavPath& leg : ways[i].second)
                if (!tight) tight = tightSpot(leg.corners);
            if (!tight) return "";
            ++why["the way is too narrow or too low at " + at(*tight)];
        }
        if (why.empty()) return "no floor by it on the mesh";
        std::string out;
        for (const auto& [reason, n] : why) out += reason + " (" + std::to_string(n) + "); ";
        return out;
    }
};

TEST_P(ShippedRouteReachTest, AStandingPlayerReachesAndUsesEverythingTheWayNeeds) {
    const Route& r = *GetParam().route;
    auto fetchEveryItem = [&](const char* when) {
        for (const std::string& tag : r.items) {
            SceneObject* item = nullptr;
            for (SceneObject* o : scene().findAllWithTag(tag))
                if (o->activeInHierarchy() && o->layer() == *layers::index("Item")) item = o;
            ASSERT_TRUE(item) << "no " << tag << " lies in the house";
            EXPECT_EQ(reachable(*item, false), "") << "the " << tag << " at " << at(item->position()) << when;
        }
    };
    fetchEveryItem("");
    for (const Step& step : r.steps) {
        const std::string name = step.target;
        const bool volume = name == "SpiderCellarEscape";
        std::vector<SceneObject*> all;
        for (SceneObject* o : scene().findAllNamed(name, true))
            if (o->activeInHierarchy() || volume) all.push_back(o);
        ASSERT_FALSE(all.empty()) << "no " << name << " in the house";
        for (SceneObject* o : all) EXPECT_EQ(reachable(*o, volume), "") << name << " at " << at(o->position());
        if (step.opens) {
            step.opens(scene());
            runFor(*world, 6, dt);  // its clips play out
        }
        if (step.newWays) fetchEveryItem((", once " + name + " is open").c_str());
    }
}

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const Route* r : {&pipe, &robot})
        for (int preset = 1; preset <= 5; ++preset) out.push_back({r, preset});
    return out;
}

INSTANTIATE_TEST_SUITE_P(RoutesAndPresets, ShippedRouteReachTest, testing::ValuesIn(cases()), [](const auto& info) {
    return std::string(info.param.route->name) + "Preset" + std::to_string(info.param.preset);
});

}  // namespace
}  // namespace orv::test
