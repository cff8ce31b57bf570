#pragma once
// The navigation service: bakes the scene's navigation mesh when it loads
// (or reads it from the cache), answers path queries, carves obstacles out of
// it and moves the agents over it. Headless and windowed alike; it draws
// nothing.
//
// Frame order: carving changes are applied at the start of each frame (the
// mesh then stays the same through the frame); agents move in every physics
// step, after the components' fixedUpdate.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/Service.h"
#include "engine/nav/NavSettings.h"

class dtCrowd;

namespace orv {

class NavMeshAgent;
class NavMeshObstacle;
class NavTileMesh;
class World;

struct NavHit {
    vec3 position{0};  // on the mesh
    float distance = 0;
};

enum class NavPathStatus {
    Complete,  // reaches the target
    Partial,   // ends at the reachable point nearest the target
    Invalid,   // no mesh near the start or the target
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<vec3> corners;  // from the start to the end, on the mesh
};

class NavigationWorld : public Service {
public:
    explicit NavigationWorld(World& world);
    ~NavigationWorld() override;

    void sceneLoading(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;
    void frameBegin() override;
    void fixedStep(float dt) override;

    // Bakes the mesh of `scene` now, or reads it from the cache; scenes made
    // in code call this once their geometry is in place. Agents and carving
    // obstacles are put back on the new mesh.
    void build(Scene& scene);
    bool hasNavMesh() const { return mesh_ != nullptr; }
    // Whether the last build read the cache instead of baking.
    bool lastLoadWasCached() const { return lastLoadWasCached_; }
    const NavSettings& settings() const { return settings_; }

    // The mesh point nearest `point`, if one lies within maxDistance.
    std::optional<NavHit> samplePosition(vec3 point, float maxDistance) const;
    // Start and target snap to the nearest mesh point within a metre across
    // and two up or down, as agents' destinations do.
    NavPath calculatePath(vec3 from, vec3 to) const;
    bool isReachable(vec3 from, vec3 to) const;

    // How far agents' positions and destinations may be from the mesh.
    static constexpr vec3 searchExtents{1, 2, 1};

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;
    struct FreeCrowd {
        void operator()(dtCrowd* c) const;
    };

    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);
    // Into the crowd at the mesh point nearest `ground`; false when none is near.
    bool placeAgent(NavMeshAgent& agent, vec3 ground);
    void unplaceAgent(NavMeshAgent& agent);
    void makeCrowd(int capacity);  // and sets the enabled agents down in it
    void dropMesh();
    void addObstacle(NavMeshObstacle& obstacle);
    void removeObstacle(NavMeshObstacle& obstacle);
    void carveObstacles();

    World& world_;
    NavSettings settings_;
    bool lastLoadWasCached_ = false;
    std::unique_ptr<NavTileMesh> mesh_;
    std::unique_ptr<dtCrowd, FreeCrowd> crowd_;
    int crowdCapacity_ = 64;
    std::vector<Ref<NavMeshAgent>> agents_;         // enabled, in the order they were enabled
    std::vector<Ref<NavMeshObstacle>> obstacles_;   // enabled
    std::vector<unsigned> pendingUncarves_;         // cuts of obstacles gone while the cache was busy
    std::vector<float> corners_;                    // scratch for measuring agents' paths
    std::vector<unsigned char> cornerFlags_;
    std::vector<unsigned> cornerPolys_;
};

}  // namespace orv
