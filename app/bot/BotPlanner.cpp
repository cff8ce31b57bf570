/*
 * Answers the bot's questions about the game by looking things up in the scene afresh on each call
 * and by joining navigation paths with physics rays. No result is kept between calls, so an answer
 * holds for the moment it was asked. The small lookups at the top yield null when the scene or
 * object is absent, and the questions built on them turn that into false, an empty value or a
 * fallback. The searches for places share one pattern: sample candidates, drop those that the path
 * or the rays rule out, and keep the best by length or score.
 */
#include "app/bot/BotPlanner.h"

#include <algorithm>
#include <cmath>

#include "app/bot/BotItems.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "creatures/AI_MomSpider.h"
#include "enemies/AI_Orvella.h"
#include "enemies/Eyes_Orvella.h"
#include "game/PlayerStatus.h"
#include "interaction/AtticDoorManage.h"
#include "interaction/DoorRay.h"
#include "interaction/HandlePuzzles.h"
#include "interaction/PickRay.h"
#include "player/MobileFPS.h"
#include "player/WindowJumping.h"

namespace orv::bot {

namespace {

// What the view meets: everything solid but the player's own capsule.
LayerMask sightLayers() { return defaultRaycastLayers() & ~layers::bit(*layers::index("Player")); }

constexpr float viewReach = 4.5f;  // the rays reach 5 m
constexpr float bodyRadius = 0.4f;  // the player's capsule

// Pairs a slot's name with a pointer to the member, so heldTag can read the field from whichever
// PickRay it finds and match the name against the item table.
struct NamedSlot {
    const char* name;
    Ref<SceneObject> PickRay::*slot;
};
// Makes the text and the member pointer from the same token, so the two cannot drift apart.
#define ORV_BOT_NAMED_SLOT(s) {#s, &PickRay::s},
const NamedSlot handSlots[] = {ORV_PICKRAY_HAND_SLOTS(ORV_BOT_NAMED_SLOT)};
#undef ORV_BOT_NAMED_SLOT

// What the enemies' mesh passes and the player cannot: the doors only they
// open, and the garage door until it is opened with its padlock gone.
bool isShutToThePlayer(const std::string& name) {
    // The attic door is listed although some games let the player force it; crossesEnemyDoor makes
    // that exception.
    return name == "Backdoor" || name == "InnerdoorVind" || name == "GarageportOpen";
}

// Distance on the ground plan only: (3, 0, 4) and (0, 9, 0) are 5 apart. Callers that care about
// the storey must compare heights themselves.
float flat(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

// Starts with the object itself and climbs its parents, so anything hung under the player counts,
// such as an item in the hand. Null gives false.
bool insidePlayer(const SceneObject* o) {
    for (; o; o = o->parent())
        if (o->name() == "Player") return true;
    return false;
}

}  // namespace

Scene* BotPlanner::scene() const { return world_.scene(); }

// Finds an inactive player too, so a non-null result does not mean the player is in play;
// playerFree tests that separately.
SceneObject* BotPlanner::player() const { return scene() ? scene()->findIncludingInactive("Player") : nullptr; }

MobileFPS* BotPlanner::controller() const {
    SceneObject* p = player();
    return p ? p->get<MobileFPS>() : nullptr;
}

SceneObject* BotPlanner::camera() const {
    MobileFPS* c = controller();
    return c ? c->playerCamera.get() : nullptr;
}

PickRay* BotPlanner::pickRay() const { return scene() ? scene()->findComponent<PickRay>(true) : nullptr; }

HandlePuzzles* BotPlanner::puzzles() const { return scene() ? scene()->findComponent<HandlePuzzles>(true) : nullptr; }

PlayerStatus* BotPlanner::status() const { return scene() ? scene()->findComponent<PlayerStatus>(true) : nullptr; }

NavigationWorld* BotPlanner::nav() const { return world_.service<NavigationWorld>(); }

bool BotPlanner::playerFree() const {
    SceneObject* p = player();
    MobileFPS* c = controller();
    return p && c && p->activeInHierarchy() && c->isAllowedToMove && c->AbleToMove && !caught();
}

// Without a status component this reads as not caught, so playerFree is not blocked by its
// absence.
bool BotPlanner::caught() const {
    PlayerStatus* s = status();
    return s && (s->IsJumpscared || s->Killed);
}

bool BotPlanner::hidden() const {
    PlayerStatus* s = status();
    // Being caught wins over the hiding flags, which may still be set while the catch runs.
    if (!s || caught()) return false;
    return s->InCar || s->InBed1 || s->InBed2 || s->InBed3 || s->InCoffinBackyard || s->InCoffinAttic ||
           s->HidingInClosets || s->HidingUnderThings || s->HidingFromHouseEnemy;
}

vec3 BotPlanner::feet() const { return player() ? player()->position() : vec3(0); }

vec3 BotPlanner::eye() const { return camera() ? camera()->position() : feet() + vec3(0, 1.6f, 0); }

vec3 BotPlanner::view() const { return camera() ? camera()->forward() : math::forward; }

// Used to judge views from places where the player does not stand yet. An eye 0.5 m or less above
// the feet is no standing height, so 1.6 m takes its place.
float BotPlanner::eyeHeight() const {
    const float h = eye().y - feet().y;
    return h > 0.5f ? h : 1.6f;
}

// The first shown slot that has a table row wins; a shown slot without a row is passed over, and
// the search goes on. Only the slot's own active flag counts here, not that of its parents.
std::string BotPlanner::heldTag() const {
    PickRay* ray = pickRay();
    if (!ray) return "";
    for (const NamedSlot& s : handSlots) {
        const Ref<SceneObject>& shown = ray->*s.slot;
        if (!shown || !shown->activeSelf()) continue;
        for (const ItemInfo& item : itemTable)
            if (std::string_view(item.slot) == s.name) return item.tag;
    }
    return "";
}

bool BotPlanner::interactShown() const {
    PickRay* ray = pickRay();
    DoorRay* doors = scene() ? scene()->findComponent<DoorRay>(true) : nullptr;
    auto shown = [](const Ref<SceneObject>& ring) { return ring && ring->activeInHierarchy(); };
    return (ray && shown(ray->Ring)) || (doors && shown(doors->Ring));
}

SceneObject* BotPlanner::object(const std::string& name) const {
    SceneObject* o = scene() ? scene()->findIncludingInactive(name) : nullptr;
    return o && o->activeInHierarchy() ? o : nullptr;
}

// The collider's centre is in the object's local space, so it has to go through the transform;
// without a box the object's origin must do.
vec3 BotPlanner::aimPoint(const SceneObject& target) const {
    const BoxCollider* box = target.get<BoxCollider>();
    return box ? target.transformPoint(box->center) : target.position();
}

NavPath BotPlanner::pathTo(vec3 to) const {
    NavigationWorld* n = nav();
    if (!n) return {};
    NavPath path = n->calculatePath(feet(), to);
    // The first and last corners stay put: they are where the player stands and where the path was
    // asked to go. A path of two corners is therefore unchanged, and the bound written as i + 1
    // also copes with an empty one.
    for (size_t i = 1; i + 1 < path.corners.size(); ++i) path.corners[i] += clearOfWalls(path.corners[i]);
    return path;
}

// Casts eight level rays at shin and chest height, and each wall nearer than 0.52 m pushes the
// point back by half of what is lacking. A flat wall straight ahead at 0.4 m is met at both
// heights, each adding 0.06 m, so the point moves 0.12 m and ends exactly 0.52 m off.
vec3 BotPlanner::clearOfWalls(vec3 at) const {
    constexpr float clearance = bodyRadius + 0.12f;
    vec3 push(0);
    for (float height : {0.35f, 1.2f})
        for (int i = 0; i < 8; ++i) {
            const float a = float(i) * glm::two_pi<float>() / 8;
            const vec3 dir(std::sin(a), 0, std::cos(a));
            auto hit = Physics::raycast(world_, at + vec3(0, height, 0), dir, clearance, sightLayers(),
                                        QueryTriggers::Ignore);
            // Only surfaces steeper than 60 degrees push; floors, ramps and the tops of things
            // have a larger upward normal and are left alone.
            if (hit && std::abs(hit->normal.y) < 0.5f) push -= dir * (clearance - hit->distance) * 0.5f;
        }
    // Several rays can add up in a corner, so the move is capped at 0.3 m to keep the point near
    // the mesh's path. The test also keeps a zero push from being divided by its length.
    const float l = glm::length(push);
    return l > 0.3f ? push * (0.3f / l) : push;
}

// An empty path measures 0, which would look like the shortest, so callers must rule out failed
// paths before comparing lengths.
float BotPlanner::length(const NavPath& path) {
    float sum = 0;
    for (size_t i = 1; i < path.corners.size(); ++i) sum += glm::distance(path.corners[i - 1], path.corners[i]);
    return sum;
}

// All tags form one pool: the shortest walk wins, whatever the order of the tags. Partial paths
// are allowed, as an item often lies off the mesh, on a table or a shelf.
SceneObject* BotPlanner::nearestItem(const std::vector<std::string>& tags,
                                     const std::vector<const SceneObject*>& refused) const {
    if (!scene()) return nullptr;
    const int itemLayer = layers::index("Item").value_or(-1);
    SceneObject* best = nullptr;
    float bestLength = 0;
    for (const std::string& tag : tags)
        for (SceneObject* o : scene()->findAllWithTag(tag)) {
            // Skips other objects that bear the same tag on another layer, and what the player
            // already carries.
            if (o->layer() != itemLayer || insidePlayer(o)) continue;
            if (std::find(refused.begin(), refused.end(), o) != refused.end()) continue;
            NavPath p = pathTo(o->position());
            if (p.status == NavPathStatus::Invalid || p.corners.empty()) continue;
            // A path that ends short of the item still brings the view near it when it ends close.
            if (glm::distance(p.corners.back(), o->position()) > 2.5f) continue;
            const float l = length(p);
            if (!best || l < bestLength) best = o, bestLength = l;
        }
    return best;
}

// Tries rings of 16 places around the aim point, from the inside out, and stops at the first ring
// that yields one. Within a ring the shortest walk wins. The path is asked for last, after the
// tests on room and sight have thinned out the candidates.
std::optional<vec3> BotPlanner::viewpoint(const SceneObject& target, const std::vector<vec3>& refused,
                                          float nearest) const {
    NavigationWorld* n = nav();
    if (!n) return std::nullopt;
    const vec3 aim = aimPoint(target);
    const float height = eyeHeight();
    // Room for the capsule, a little wider than the agents the mesh was made
    // for. For a loose item, from knee height up: an item may fall on a stair,
    // and the steps ahead of a place there do not stand in the body's way.
    // (A place on the hatch's stair under the shut hatch is no place to use it from.)
    const bool loose = target.layer() == layers::index("Item").value_or(-1);
    // The test sphere has a radius of 0.38 m, so its lowest point is 0.37 m above the floor for a
    // loose item and 0.22 m otherwise; obstacles lower than that do not count.
    const vec3 body(0, loose ? 0.75f : 0.6f, 0);
    std::optional<vec3> best;
    float bestLength = 0;
    for (float radius : {0.7f, 1.0f, 1.4f, 1.9f, 2.5f}) {
        for (int i = 0; i < 16; ++i) {
            const float a = float(i) * glm::two_pi<float>() / 16;
            const vec3 around = aim + vec3(std::sin(a), 0, std::cos(a)) * radius;
            // Looks for floor from a metre below the aim point, because targets tend to hang above
            // it: an aim 1.2 m up starts the search 0.2 m over the floor.
            auto hit = n->samplePosition(around - vec3(0, 1.0f, 0), 1.6f);
            if (!hit) continue;
            const vec3 stand = hit->position;
            // A sample pulled far sideways no longer belongs to this direction and ring, so it is
            // dropped.
            if (glm::length(vec2(stand.x - around.x, stand.z - around.z)) > 0.35f) continue;
            bool tried = false;
            for (vec3 r : refused) tried = tried || glm::distance(r, stand) < 0.3f;
            if (tried) continue;
            if (Physics::checkSphere(world_, stand + body, bodyRadius - 0.02f, sightLayers(),
                                     QueryTriggers::Ignore))
                continue;
            const vec3 from = stand + vec3(0, height, 0);
            const vec3 toAim = aim - from;
            const float distance = glm::length(toAim);
            // The lower limit of 0.3 m also keeps the division by the distance below from meeting
            // zero.
            if (distance > viewReach || distance < std::max(0.3f, nearest)) continue;
            // The ray runs 0.3 m past the aim point, so a surface lying slightly behind it is
            // still met. The first thing hit must be the target itself; a child or parent object
            // does not count.
            auto seen = Physics::raycast(world_, from, toAim / distance, distance + 0.3f, sightLayers(),
                                         QueryTriggers::Ignore);
            if (!seen || seen->object != &target) continue;
            NavPath p = pathTo(stand);
            if (p.status != NavPathStatus::Complete) continue;
            const float l = length(p) + radius * 0.5f;  // a little nearer is a surer aim
            if (!best || l < bestLength) best = stand, bestLength = l;
        }
        if (best) break;  // the nearest ring that has a place is near enough
    }
    return best;
}

// Follows each leg of the path with a ray raised 1 m, high enough to meet a door leaf rather than
// the floor or a low step.
bool BotPlanner::crossesEnemyDoor(const NavPath& path) const {
    const vec3 up(0, 1.0f, 0);
    for (size_t i = 1; i < path.corners.size(); ++i) {
        const vec3 from = path.corners[i - 1] + up, along = path.corners[i] - path.corners[i - 1];
        const float distance = glm::length(along);
        // Two corners in the same spot give no direction, and dividing by their distance would
        // spoil the ray.
        if (distance < 1e-3f) continue;
        // Every hit along the leg is looked at, since a door may stand behind something else that
        // the ray meets first.
        for (const RaycastHit& hit :
             Physics::raycastAll(world_, from, along / distance, distance, sightLayers(), QueryTriggers::Ignore))
            if (hit.object && isShutToThePlayer(hit.object->name()) && !openableAtticDoor(*hit.object))
                return true;
            else if (hit.object && hit.object->name() == "LuckaVRclosed" && puzzles() && !puzzles()->SpiderCellarDone)
                return true;  // the spider cellar's shut hatch: round by the yard's flight
    }
    return false;
}

// False for any leaf but the attic door's, and for one that lacks the component.
bool BotPlanner::openableAtticDoor(const SceneObject& leaf) {
    const AtticDoorManage* door = leaf.name() == "InnerdoorVind" ? leaf.get<AtticDoorManage>() : nullptr;
    return door && door->OpensForPlayer();
}

// Needs both the jump component and an active window object, as either alone gives no way through.
WindowJumping* BotPlanner::windowJump() const {
    WindowJumping* w = scene() ? scene()->findComponent<WindowJumping>(true) : nullptr;
    return w && object("Window") ? w : nullptr;
}

// Two spheres stand in for the capsule, covering about 0.22 to 0.98 m and 1.12 to 1.88 m above the
// feet.
bool BotPlanner::roomFor(vec3 at) const {
    for (float height : {0.6f, 1.5f})
        if (Physics::checkSphere(world_, at + vec3(0, height, 0), bodyRadius - 0.02f, sightLayers(),
                                 QueryTriggers::Ignore))
            return false;
    return true;
}

// Compares eight fixed compass directions, each measured up to 3 m, and returns a point 2 m along
// the best one at eye height, which keeps the view level.
vec3 BotPlanner::openView() const {
    const vec3 from = eye();
    vec3 best = from + view();
    float most = -1;
    for (int i = 0; i < 8; ++i) {
        const float a = float(i) * glm::two_pi<float>() / 8;
        const vec3 dir(std::sin(a), 0, std::cos(a));
        auto hit = Physics::raycast(world_, from, dir, 3, sightLayers(), QueryTriggers::Ignore);
        const float free = hit ? hit->distance : 3;
        // A later direction must be at least 5 cm freer to win. In an open yard where all reach 3
        // m the first one stays chosen, so the answer does not flicker between near equals.
        if (free > most + 0.05f) most = free, best = from + dir * 2.0f;
    }
    return best;
}

// The names are tried in a fixed order, so when both chase, the first is returned and not the
// nearer one. One that is dying is passed over.
AI_Orvella* BotPlanner::chaser() const {
    if (!scene()) return nullptr;
    for (const char* name : {"OrvellaParent", "GranpaParent"}) {
        SceneObject* o = scene()->findIncludingInactive(name);
        AI_Orvella* ai = o && o->activeInHierarchy() ? o->get<AI_Orvella>() : nullptr;
        // Her eyes on the player start the chase before her own flag does.
        const bool seeing = ai && ai->EnemyVision && (ai->EnemyVision->Seeing || ai->EnemyVision->IsChasing);
        if (ai && (ai->IsChasing || seeing) && !ai->IsDying) return ai;
    }
    return nullptr;
}

SceneObject* BotPlanner::chasingMom() const {
    // Her chase ends once the player is out of the caves (below the house's
    // cellar floor); near, she would see the player leave a hiding place.
    constexpr float cavesTop = 10.4f, tooNear = 8;
    AI_MomSpider* mom = scene() ? scene()->findComponent<AI_MomSpider>() : nullptr;
    if (!mom || !mom->object().activeInHierarchy() || mom->IsHit || mom->IsEating || feet().y >= cavesTop) return nullptr;
    const bool near = glm::distance(mom->object().position(), feet()) < tooNear;
    // The whole "chasing or near" test decides: being within 8 m is enough even when no chase is
    // on.
    return mom->IsChasing || near ? &mom->object() : nullptr;
}

// Takes only niches with a complete path, since stopping short would leave the player in the open.
// Null when neither has floor within reach of its position or a full way there.
std::optional<vec3> BotPlanner::momHideout() const {
    NavigationWorld* n = nav();
    std::optional<vec3> best;
    float bestLength = 0;
    for (const char* name : {"MomHide1", "MomHide2"}) {
        SceneObject* niche = object(name);
        auto floor = niche && n ? n->samplePosition(niche->position(), 1.5f) : std::nullopt;
        if (!floor) continue;
        NavPath p = pathTo(floor->position);
        if (p.status != NavPathStatus::Complete) continue;
        if (!best || length(p) < bestLength) best = floor->position, bestLength = length(p);
    }
    return best;
}

// Narrower than chaser: only eyes on the player at this moment count, not a chase that goes on
// without sight.
bool BotPlanner::seen() const {
    if (!scene()) return false;
    for (const char* name : {"OrvellaParent", "GranpaParent"}) {
        SceneObject* o = scene()->findIncludingInactive(name);
        AI_Orvella* ai = o && o->activeInHierarchy() ? o->get<AI_Orvella>() : nullptr;
        if (ai && ai->EnemyVision && ai->EnemyVision->Seeing) return true;
    }
    return false;
}

AI_Orvella* BotPlanner::enemyNear(vec3 point, float range) const {
    if (!scene()) return nullptr;
    for (const char* name : {"OrvellaParent", "GranpaParent"}) {
        SceneObject* o = scene()->findIncludingInactive(name);
        AI_Orvella* ai = o && o->activeInHierarchy() ? o->get<AI_Orvella>() : nullptr;
        if (!ai || ai->IsDying) continue;
        // Within 2.2 m up or down, less than a storey: one on the floor below
        // or above walks by unseen, and keeping away from her there would hold
        // the route up for good.
        const vec3 at = o->position();
        // Height and ground distance are tested apart. With a range of 4, an enemy 3 m away and 2
        // m higher counts, while one 2.5 m higher does not, however close on the plan.
        if (std::abs(at.y - point.y) < 2.2f && glm::length(vec2(at.x - point.x, at.z - point.z)) < range) return ai;
    }
    return nullptr;
}

SceneObject* BotPlanner::hidingPlace(vec3 enemy, float reach) const {
    SceneObject* best = nullptr;
    // Starting from the reach makes it the length to beat, so places that are too far drop out
    // without a test of their own.
    float bestLength = reach;
    for (const char* name : {"BedHide1", "BedHide2", "BedHide3", "LinenClosetHide", "CoffinHideBackyard",
                             "CoffinHideAttic", "UnderTowerStair"}) {
        SceneObject* place = object(name);
        if (!place) continue;
        const vec3 at = aimPoint(*place);
        NavPath p = pathTo(at);
        // The middle of a hiding volume may lie off the mesh, so a path that stops short is
        // accepted when it ends within 1 m on the ground plan.
        if (p.status == NavPathStatus::Invalid || p.corners.empty() || flat(p.corners.back(), at) > 1.0f ||
            crossesEnemyDoor(p))
            continue;
        bool clear = flat(at, enemy) > 3;
        // Every corner must be 2.5 m from the enemy on the plan or more than 2 m above or below.
        // The path begins at the player's feet, so an enemy already that close on the same storey
        // rules out every place.
        for (vec3 c : p.corners) clear = clear && (flat(c, enemy) > 2.5f || std::abs(c.y - enemy.y) > 2);
        const float l = length(p);
        if (clear && l < bestLength) best = place, bestLength = l;
    }
    return best;
}

// Samples three rings of 16 points around the player and scores them all, since a far ring may
// offer a better escape than a near one.
std::optional<vec3> BotPlanner::fleePoint(vec3 enemy) const {
    NavigationWorld* n = nav();
    if (!n) return std::nullopt;
    const vec3 me = feet();
    std::optional<vec3> best;
    float bestScore = 0;
    for (float radius : {6.0f, 10.0f, 14.0f}) {
        for (int i = 0; i < 16; ++i) {
            const float a = float(i) * glm::two_pi<float>() / 16;
            auto hit = n->samplePosition(me + vec3(std::sin(a), 0, std::cos(a)) * radius, 2.0f);
            if (!hit) continue;
            NavPath p = pathTo(hit->position);
            // At least two corners are needed because the first leg is read from the second corner
            // just below.
            if (p.status != NavPathStatus::Complete || p.corners.size() < 2 || crossesEnemyDoor(p)) continue;
            // A first leg towards her runs into her arms: the last resort.
            const vec3 first = p.corners[1] - me, toEnemy = enemy - me;
            const bool towards = glm::dot(vec2(first.x, first.z), vec2(toEnemy.x, toEnemy.z)) > 0;
            // The way must keep clear of her all along, not only end far from her.
            float nearest = glm::distance(hit->position, enemy);
            // Skips the starting corner, which is the same for every candidate. The height
            // difference is added in full, so a way on another storey counts as farther from her.
            for (size_t c = 1; c < p.corners.size(); ++c)
                nearest = std::min(nearest, glm::length(vec2(p.corners[c].x - enemy.x, p.corners[c].z - enemy.z)) +
                                                std::abs(p.corners[c].y - enemy.y));
            // The closest approach weighs double, and a longer run earns a little. A closest
            // approach of 5 m, an end 12 m from her and a 10 m walk score 10 + 12 + 2 = 24; the
            // same way starting towards her scores -76.
            const float score = 2 * nearest + glm::distance(hit->position, enemy) + 0.2f * length(p) -
                                (towards ? 100.0f : 0.0f);
            // The first candidate is taken whatever its score, so a way that starts towards her
            // can still be returned when there is nothing better.
            if (!best || score > bestScore) best = hit->position, bestScore = score;
        }
    }
    return best;
}

}  // namespace orv::bot
