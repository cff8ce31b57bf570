#pragma once
// Internal to the navigation module (includes the library's headers).
//
// The live navigation mesh: the tile cache holding the baked layers, the mesh
// built from them, a query object, and carving obstacles that rebuild tiles.
#include <memory>

#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "DetourTileCache.h"
#include "DetourTileCacheBuilder.h"
#include "engine/core/MathUtil.h"
#include "engine/nav/NavLayerCodec.h"
#include "engine/nav/NavMeshBuilder.h"

namespace orv {

// Polygon flags: walkable ground. The query filter takes only these.
inline constexpr unsigned short kNavWalkable = 1;

class NavTileMesh {
public:
    // Null when the layers do not make a mesh (damaged or foreign data).
    static std::unique_ptr<NavTileMesh> create(const NavBake& bake, const NavSettings& settings);
    ~NavTileMesh();
    NavTileMesh(const NavTileMesh&) = delete;

    // The mesh's tiles in the order they were added (NavBake::tiles).
    std::vector<std::vector<unsigned char>> tiles() const;

    dtNavMesh& navMesh() { return *mesh_; }
    dtNavMeshQuery& query() { return *query_; }
    const dtQueryFilter& filter() const { return filter_; }

    // The nearest point of the mesh inside the box of `halfExtents` around `p`.
    bool nearest(vec3 p, vec3 halfExtents, dtPolyRef& ref, vec3& point) const;

    // Carving requests; 0 when refused for now (too many at once): ask again later.
    dtObstacleRef carveBox(vec3 center, vec3 halfExtents, float yawRadians);
    dtObstacleRef carveCylinder(vec3 base, float radius, float height);
    bool uncarve(dtObstacleRef ref);  // false when refused for now
    // Rebuilds every tile the carving requests so far touch.
    void rebuildCarvedTiles();

private:
    struct WalkFlags : dtTileCacheMeshProcess {
        void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
    };
    struct FreeCache {
        void operator()(dtTileCache* p) const { dtFreeTileCache(p); }
    };
    struct FreeMesh {
        void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    };
    struct FreeQuery {
        void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    };

    NavTileMesh() = default;
    bool addLayers(const NavBake& bake);
    bool addTiles(const NavBake& bake);

    NavLayerCodec codec_;
    dtTileCacheAlloc alloc_;
    WalkFlags walkFlags_;
    dtQueryFilter filter_;
    std::unique_ptr<dtTileCache, FreeCache> cache_;
    std::unique_ptr<dtNavMesh, FreeMesh> mesh_;
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query_;
};

}  // namespace orv
