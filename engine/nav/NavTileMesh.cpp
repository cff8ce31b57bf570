/*
 * Builds a Detour navigation mesh from baked layers and keeps the tile cache beside it, so that
 * obstacles can be cut out later. create sizes both for the number of layers, then addLayers fills
 * the cache and either loads the saved tiles or builds them. Carving and uncarving only queue a
 * request in the cache; the mesh changes when rebuildCarvedTiles runs.
 */
#include "engine/nav/NavTileMesh.h"

#include <cstring>

#include "DetourCommon.h"
#include "DetourNavMeshBuilder.h"

namespace orv {

namespace {

constexpr int kMaxObstacles = 256;
constexpr int kQueryNodes = 4096;
// A layer bigger than this many tiles would not fit the 32-bit polygon references.
constexpr int kMaxTileBits = 14;
constexpr float kMaxSimplificationError = 1.3f;

// NavLayerCodec stores layers as they are, so the size can be checked exactly: three bytes per
// cell (height, area, connections) after the header. A layer of 64 by 64 must have 12288 of them.
bool layerLooksSound(const std::vector<unsigned char>& data, const NavBake& bake) {
    const size_t headerSize = size_t(dtAlign4(sizeof(dtTileCacheLayerHeader)));
    if (data.size() < headerSize) return false;
    dtTileCacheLayerHeader header;
    std::memcpy(&header, data.data(), sizeof header);
    const size_t cells = size_t(header.width) * header.height;
    return header.magic == DT_TILECACHE_MAGIC && header.version == DT_TILECACHE_VERSION && header.tx >= 0 &&
           header.tx < bake.tilesX && header.ty >= 0 && header.ty < bake.tilesZ && data.size() == headerSize + cells * 3;
}

// The size the mesh's own layout gives the tile's header (as dtNavMesh::addTile
// lays the data out): a tile of another size is damaged and would be read past its end.
bool tileLooksSound(const std::vector<unsigned char>& data) {
    if (data.size() < sizeof(dtMeshHeader)) return false;
    dtMeshHeader h;
    std::memcpy(&h, data.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
    // The upper bound also keeps the sizes below within the int that dtAlign4 takes: 2^24 records
    // of 36 bytes, the largest kind, are about 604 million bytes.
    for (int count : {h.vertCount, h.polyCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                      h.bvNodeCount, h.offMeshConCount})
        if (count < 0 || count > (1 << 24)) return false;
    // Each section is padded to four bytes by itself, so the sizes are rounded before they are
    // added.
    auto part = [](size_t bytes) { return size_t(dtAlign4(int(bytes))); };
    const size_t size = part(sizeof(dtMeshHeader)) + part(sizeof(float) * 3 * size_t(h.vertCount)) +
                        part(sizeof(dtPoly) * size_t(h.polyCount)) + part(sizeof(dtLink) * size_t(h.maxLinkCount)) +
                        part(sizeof(dtPolyDetail) * size_t(h.detailMeshCount)) +
                        part(sizeof(float) * 3 * size_t(h.detailVertCount)) + part(4 * size_t(h.detailTriCount)) +
                        part(sizeof(dtBVNode) * size_t(h.bvNodeCount)) +
                        part(sizeof(dtOffMeshConnection) * size_t(h.offMeshConCount));
    return data.size() == size;
}

}  // namespace

// The tile cache calls this for the tiles it builds. Polygons left with flag 0 never match the
// query filter, which asks for kNavWalkable. Saved tiles already carry their flags.
void NavTileMesh::WalkFlags::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i)
        polyFlags[i] = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA ? kNavWalkable : 0;
}

NavTileMesh::~NavTileMesh() = default;

std::unique_ptr<NavTileMesh> NavTileMesh::create(const NavBake& bake, const NavSettings& s) {
    if (bake.empty()) return nullptr;
    // A layer becomes at most one mesh tile, so the layer count sizes both. 100 layers round up to
    // 128, which is 7 bits.
    const int tileBits = int(dtIlog2(dtNextPow2((unsigned)bake.layers.size())));
    if (tileBits > kMaxTileBits) return nullptr;
    // Tile and polygon bits share 22 of a reference's 32, because Detour insists on at least 10
    // for its salt. 7 tile bits leave 15, or 32768 polygons per tile; 14 leave 8, or 256.
    const int polyBits = 22 - tileBits;

    std::unique_ptr<NavTileMesh> m(new NavTileMesh());
    m->filter_.setIncludeFlags(kNavWalkable);
    dtTileCacheParams cacheParams{};
    dtVcopy(cacheParams.orig, bake.origin.data());
    cacheParams.cs = s.cellSize;
    cacheParams.ch = s.cellHeight;
    cacheParams.width = s.tileSize;
    cacheParams.height = s.tileSize;
    cacheParams.walkableHeight = s.agentHeight;
    cacheParams.walkableRadius = s.agentRadius;
    cacheParams.walkableClimb = s.agentMaxClimb;
    cacheParams.maxSimplificationError = kMaxSimplificationError;
    cacheParams.maxTiles = 1 << tileBits;
    cacheParams.maxObstacles = kMaxObstacles;
    m->cache_.reset(dtAllocTileCache());
    // The cache keeps these pointers, so the allocator, codec and flag setter must live as long as
    // it does; as members of the heap object they also stay put.
    if (!m->cache_ || dtStatusFailed(m->cache_->init(&cacheParams, &m->alloc_, &m->codec_, &m->walkFlags_)))
        return nullptr;

    dtNavMeshParams meshParams{};
    // Origin and tile width match the cache's, so a tile coordinate means the same square in both.
    dtVcopy(meshParams.orig, bake.origin.data());
    meshParams.tileWidth = float(s.tileSize) * s.cellSize;
    meshParams.tileHeight = meshParams.tileWidth;
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << polyBits;
    m->mesh_.reset(dtAllocNavMesh());
    if (!m->mesh_ || dtStatusFailed(m->mesh_->init(&meshParams))) return nullptr;
    m->query_.reset(dtAllocNavMeshQuery());
    if (!m->query_ || dtStatusFailed(m->query_->init(m->mesh_.get(), kQueryNodes))) return nullptr;
    if (!m->addLayers(bake)) return nullptr;
    return m;
}

std::vector<std::vector<unsigned char>> NavTileMesh::tiles() const {
    std::vector<std::vector<unsigned char>> out;
    // The const reference is needed: dtNavMesh's public getTile is the const one.
    const dtNavMesh& mesh = *mesh_;
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* t = mesh.getTile(i); t && t->header && t->data)
            out.emplace_back(t->data, t->data + t->dataSize);
    return out;
}

// The tiles saved from an earlier build: added in the same order, they take
// the same places and polygon references as when they were built.
bool NavTileMesh::addTiles(const NavBake& bake) {
    for (const auto& tile : bake.tiles) {
        if (!tileLooksSound(tile)) return false;
        // The mesh frees the block with dtFree, so it must come from dtAlloc. Ownership passes
        // only when addTile succeeds; after a failure it is freed here.
        auto* data = static_cast<unsigned char*>(dtAlloc(int(tile.size()), DT_ALLOC_PERM));
        if (!data) return false;
        std::memcpy(data, tile.data(), tile.size());
        if (dtStatusFailed(mesh_->addTile(data, int(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            return false;
        }
    }
    return true;
}

// All layers enter the cache before any tile is built, since a build takes every layer at its grid
// square. They are needed even with saved tiles, because later carving rebuilds from them.
bool NavTileMesh::addLayers(const NavBake& bake) {
    for (const auto& layer : bake.layers) {
        if (!layerLooksSound(layer, bake)) return false;
        auto* data = static_cast<unsigned char*>(dtAlloc(layer.size(), DT_ALLOC_PERM));
        if (!data) return false;
        std::memcpy(data, layer.data(), layer.size());
        if (dtStatusFailed(cache_->addTile(data, int(layer.size()), DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            return false;
        }
    }
    if (!bake.tiles.empty()) return addTiles(bake);
    for (int z = 0; z < bake.tilesZ; ++z)
        for (int x = 0; x < bake.tilesX; ++x)
            if (dtStatusFailed(cache_->buildNavMeshTilesAt(x, z, mesh_.get()))) return false;
    return true;
}

// The search also succeeds when the box holds no polygon, with a reference of 0, hence the second
// test. `point` is left alone on failure.
bool NavTileMesh::nearest(vec3 p, vec3 halfExtents, dtPolyRef& ref, vec3& point) const {
    ref = 0;
    float found[3];
    if (dtStatusFailed(query_->findNearestPoly(&p.x, &halfExtents.x, &filter_, &ref, found)) || !ref) return false;
    point = vec3(found[0], found[1], found[2]);
    return true;
}

// 0 stands for failure, for instance when all kMaxObstacles places are taken.
dtObstacleRef NavTileMesh::carveBox(vec3 center, vec3 halfExtents, float yawRadians) {
    dtObstacleRef ref = 0;
    return dtStatusSucceed(cache_->addBoxObstacle(&center.x, &halfExtents.x, yawRadians, &ref)) ? ref : 0;
}

dtObstacleRef NavTileMesh::carveCylinder(vec3 base, float radius, float height) {
    dtObstacleRef ref = 0;
    return dtStatusSucceed(cache_->addObstacle(&base.x, radius, height, &ref)) ? ref : 0;
}

bool NavTileMesh::uncarve(dtObstacleRef ref) { return dtStatusSucceed(cache_->removeObstacle(ref)); }

void NavTileMesh::rebuildCarvedTiles() {
    // Each update rebuilds one touched tile; an obstacle touches a few.
    bool upToDate = false;
    // Stops as soon as the cache reports nothing left to do. The cap bounds the work of one call;
    // whatever remains stays queued in the cache for the next.
    for (int i = 0; i < 1024 && !upToDate; ++i)
        if (dtStatusFailed(cache_->update(0, mesh_.get(), &upToDate))) break;
}

}  // namespace orv
