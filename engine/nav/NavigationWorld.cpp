/*
 * Holds the navigation mesh of the loaded scene and a crowd simulation that runs on it. build()
 * hashes the scene's input, reads or bakes the mesh, then fills a fresh crowd and carves the
 * obstacles. The crowd keeps a pointer to the mesh, so the two are dropped and remade together.
 * After that, frameBegin applies changed cuts, fixedStep moves the agents, and the queries read
 * the mesh as it then stands.
 */
#include "engine/nav/NavigationWorld.h"

#include <algorithm>
#include <chrono>
#include <type_traits>

#include "DetourCrowd.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavCache.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavTileMesh.h"

namespace orv {

static_assert(std::is_same_v<dtPolyRef, unsigned>, "the scratch buffers hold 32-bit polygon references");
// Detour writes through &v.x, and fills the corners vector as one run of floats, so padding would
// shift every point after the first.
static_assert(sizeof(vec3) == 3 * sizeof(float), "points are handed to the library as float triples");

namespace {

// Bounds the proximity grid and how far a lost agent looks for the mesh.
constexpr float kCrowdMaxAgentRadius = 1;
// A route through more polygons than this is cut off here and comes out as Partial.
constexpr int kMaxPathPolys = 1024;

}  // namespace

void NavigationWorld::FreeCrowd::operator()(dtCrowd* c) const { dtFreeCrowd(c); }

NavigationWorld::NavigationWorld(World& world) : world_(world) {}

// Defaulted here, where NavTileMesh is complete. Members die in reverse order, so the crowd goes
// before its mesh.
NavigationWorld::~NavigationWorld() = default;

void NavigationWorld::sceneLoading(Scene& scene) { build(scene); }

void NavigationWorld::sceneUnloading(Scene&) {
    // Must come before the lists are cleared, since it walks them to reset indices and cut
    // handles.
    dropMesh();
    // The scene's agents and obstacles go with it; their hooks then find nothing to undo.
    agents_.clear();
    obstacles_.clear();
}

// Frees the crowd before the mesh it points to. Crowd indices and cut handles mean nothing to a
// later mesh, so they are reset here too; destinations stay for makeCrowd to restore.
void NavigationWorld::dropMesh() {
    crowd_.reset();
    for (auto& a : agents_)
        if (a) a->crowdIndex_ = -1;
    for (auto& o : obstacles_)
        if (o) o->carveRef_ = 0;
    pendingUncarves_.clear();
    mesh_.reset();
}

void NavigationWorld::build(Scene& scene) {
    const auto started = std::chrono::steady_clock::now();
    settings_ = NavSettings::fromJson(scene.settings.is_object() ? scene.settings.value("navigation", Json()) : Json());
    bool empty = true;
    const uint64_t hash = navInputHash(scene, settings_, empty);
    const auto& cacheDir = world_.config().cacheDir;
    const auto cachePath = cacheDir.empty() ? std::filesystem::path() : navCachePath(cacheDir, scene.name(), hash);

    dropMesh();  // agents keep their destinations and are set down again below
    lastLoadWasCached_ = false;
    if (!empty) {
        if (!cachePath.empty())
            if (auto cached = readNavCache(cachePath, hash)) {
                mesh_ = NavTileMesh::create(*cached, settings_);
                lastLoadWasCached_ = mesh_ != nullptr;
            }
        // Also reached when a cached file was read but made no mesh; the fresh bake then
        // overwrites it.
        if (!mesh_) {
            NavBake bake = bakeNavMesh(collectNavGeometry(scene), settings_);
            mesh_ = NavTileMesh::create(bake, settings_);
            if (mesh_) bake.tiles = mesh_->tiles();  // before any carving
            if (mesh_ && !cachePath.empty() && !writeNavCache(cachePath, hash, bake))
                log("navigation: could not write ", cachePath.string());
        }
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (!empty)
        log("navigation: ", scene.name(), mesh_ ? (lastLoadWasCached_ ? " read from the cache" : " baked") : " failed to bake",
            " in ", int(ms), " ms");

    makeCrowd(crowdCapacity_);
    carveObstacles();
}

// The crowd's size is fixed at init, so growing means making a new one and placing every agent
// again. The capacity is remembered even without a mesh, for the next build.
void NavigationWorld::makeCrowd(int capacity) {
    crowdCapacity_ = capacity;
    crowd_.reset();
    for (auto& a : agents_)
        if (a) a->crowdIndex_ = -1;  // their places went with the old crowd
    if (!mesh_) return;
    crowd_.reset(dtAllocCrowd());
    if (!crowd_ || !crowd_->init(capacity, kCrowdMaxAgentRadius, &mesh_->navMesh())) {
        crowd_.reset();
        return;
    }
    crowd_->getEditableFilter(0)->setIncludeFlags(kNavWalkable);
    for (auto& ref : agents_) {
        NavMeshAgent* a = ref.get();
        if (!a) continue;
        // Read first, because placeAgent clears the flag through unplaceAgent; destination_ itself
        // survives.
        const bool hadDestination = a->hasDestination_;
        // The object sits baseOffset above the ground: at y 1.5 with an offset of 1, the search
        // starts from 0.5.
        if (placeAgent(*a, a->object().position() - vec3(0, a->baseOffset, 0)) && hadDestination)
            a->setDestination(a->destination_);
    }
}

bool NavigationWorld::placeAgent(NavMeshAgent& agent, vec3 ground) {
    unplaceAgent(agent);
    agent.placedAt_ = agent.object().position();  // tried here: again only once moved
    dtPolyRef ref = 0;
    vec3 onMesh;
    // A crowd exists only while there is a mesh, so testing crowd_ also guards mesh_.
    if (!crowd_ || !mesh_->nearest(ground, searchExtents, ref, onMesh)) return false;
    dtCrowdAgentParams params{};
    params.radius = agent.radius;
    params.height = agent.height;
    params.maxAcceleration = agent.acceleration;
    params.maxSpeed = agent.speed;
    // Both ranges grow with the agent: a radius of 0.5 gives 6 and 15.
    params.collisionQueryRange = agent.radius * 12;
    params.pathOptimizationRange = agent.radius * 30;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
    // Gives -1 when the crowd is full.
    agent.crowdIndex_ = crowd_->addAgent(&onMesh.x, &params);
    if (agent.crowdIndex_ < 0) return false;
    agent.object().setPosition(onMesh + vec3(0, agent.baseOffset, 0));
    // Taken again after the snap to the mesh, which would otherwise look like a move.
    agent.placedAt_ = agent.object().position();
    return true;
}

void NavigationWorld::unplaceAgent(NavMeshAgent& agent) {
    if (crowd_ && agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
    agent.hasDestination_ = false;
    agent.arrived_ = false;
    agent.remaining_ = 0;
}

void NavigationWorld::addAgent(NavMeshAgent& agent) {
    agent.crowdIndex_ = -1;  // a spawned copy must not take its original's place for its own
    agents_.emplace_back(&agent);
    // The agent is already in the list, so makeCrowd places it too: with room for 64, the 65th
    // makes a crowd of 128.
    if (int(agents_.size()) > crowdCapacity_) makeCrowd(crowdCapacity_ * 2);  // places everyone
    else placeAgent(agent, agent.object().position() - vec3(0, agent.baseOffset, 0));
}

void NavigationWorld::removeAgent(NavMeshAgent& agent) {
    unplaceAgent(agent);
    std::erase_if(agents_, [&](const Ref<NavMeshAgent>& a) { return !a || a.get() == &agent; });
}

void NavigationWorld::fixedStep(float dt) {
    if (!crowd_) return;
    for (auto& a : agents_)
        if (a) a->prepareStep(*this);
    crowd_->update(dt, nullptr);
    for (auto& a : agents_)
        if (a) a->finishStep(*this, dt);
}

// ---- Obstacles ----

void NavigationWorld::addObstacle(NavMeshObstacle& obstacle) {
    obstacle.carveRef_ = 0;  // a spawned copy must not take its original's cut for its own
    obstacles_.emplace_back(&obstacle);
}

void NavigationWorld::removeObstacle(NavMeshObstacle& obstacle) {
    // A refused handle is kept in pendingUncarves_, as the obstacle will no longer be listed to
    // retry it.
    if (obstacle.carveRef_ && mesh_ && !mesh_->uncarve(obstacle.carveRef_)) pendingUncarves_.push_back(obstacle.carveRef_);
    obstacle.carveRef_ = 0;
    std::erase_if(obstacles_, [&](const Ref<NavMeshObstacle>& o) { return !o || o.get() == &obstacle; });
}

void NavigationWorld::frameBegin() { carveObstacles(); }

void NavigationWorld::carveObstacles() {
    if (!mesh_) return;
    // The predicate does the work: each accepted removal drops its handle, and refused ones stay
    // for the next call.
    std::erase_if(pendingUncarves_, [&](unsigned ref) { return mesh_->uncarve(ref); });
    for (auto& ref : obstacles_) {
        NavMeshObstacle* o = ref.get();
        if (!o || (!o->carving && !o->carveRef_)) continue;
        const NavMeshObstacle::CarveShape shape = o->carveShape(settings_.agentRadius, settings_.agentMaxClimb);
        // A cut can't be altered in place, so a changed shape is removed here and carved anew
        // below, in the same pass if the cache accepts both.
        if (o->carveRef_ && (!o->carving || !(shape == o->carved_))) {
            if (!mesh_->uncarve(o->carveRef_)) continue;  // the cache is busy: next frame
            o->carveRef_ = 0;
        }
        if (o->carving && !o->carveRef_) {
            // A refusal leaves 0, so the next frame tries again; carved_ is compared only while a
            // cut exists.
            o->carveRef_ = shape.shape == NavObstacleShape::Box
                               ? mesh_->carveBox(shape.center, shape.extents, shape.yaw)
                               : mesh_->carveCylinder(shape.center, shape.extents.x, shape.extents.y);
            o->carved_ = shape;
        }
    }
    // Runs even if no obstacle changed, to take up removals requested since the last frame.
    mesh_->rebuildCarvedTiles();
}

// ---- Queries ----

std::optional<NavHit> NavigationWorld::samplePosition(vec3 point, float maxDistance) const {
    dtPolyRef ref = 0;
    vec3 onMesh;
    // Written as a negated >= so that NaN is refused along with negative distances.
    if (!mesh_ || !(maxDistance >= 0) || !mesh_->nearest(point, vec3(maxDistance), ref, onMesh)) return std::nullopt;
    const float distance = glm::distance(point, onMesh);
    // The search covers a box, whose corners lie beyond the radius: with maxDistance 1, a point
    // 0.9 off in x and z is 1.27 away.
    if (distance > maxDistance) return std::nullopt;
    return NavHit{onMesh, distance};
}

// Finds a corridor of polygons first, then pulls a straight path through it. Early returns leave
// the status Invalid and the corners empty.
NavPath NavigationWorld::calculatePath(vec3 from, vec3 to) const {
    NavPath path;
    dtPolyRef startRef = 0, endRef = 0;
    vec3 start, end;
    if (!mesh_ || !mesh_->nearest(from, searchExtents, startRef, start) || !mesh_->nearest(to, searchExtents, endRef, end))
        return path;
    dtNavMeshQuery& query = mesh_->query();
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int count = 0;
    const dtStatus status =
        query.findPath(startRef, endRef, &start.x, &end.x, &mesh_->filter(), polys.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return path;
    const bool reachesTarget = polys[size_t(count - 1)] == endRef;
    vec3 goal = end;
    // The corridor stops short, so the path ends at the point of its last polygon closest to the
    // target.
    if (!reachesTarget) query.closestPointOnPoly(polys[size_t(count - 1)], &end.x, &goal.x, nullptr);

    // Three polygons share two edges, so at most a start, two bends and an end; count + 2 always
    // has room.
    std::vector<vec3> corners(size_t(count) + 2);
    int cornerCount = 0;
    if (dtStatusFailed(query.findStraightPath(&start.x, &goal.x, polys.data(), count, &corners[0].x, nullptr, nullptr,
                                              &cornerCount, int(corners.size()))))
        return path;
    corners.resize(size_t(cornerCount));
    path.corners = std::move(corners);
    path.status = reachesTarget && !dtStatusDetail(status, DT_PARTIAL_RESULT) ? NavPathStatus::Complete : NavPathStatus::Partial;
    return path;
}

bool NavigationWorld::isReachable(vec3 from, vec3 to) const {
    return calculatePath(from, to).status == NavPathStatus::Complete;
}

static const bool registered = ServiceRegistry::add(
    {"navigation", 20, false, [](World& w) { return std::make_unique<NavigationWorld>(w); }});

}  // namespace orv
