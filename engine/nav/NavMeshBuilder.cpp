/*
 * Turns triangles into tile cache layers, one square tile at a time. bakeNavMesh marks the
 * triangles gentle enough to walk on, lays a grid of tiles over their bounds and lists for each
 * tile the triangles that reach it. Worker threads then run bakeTile on the lists, sharing one
 * read-only TileJob and each writing to its tile's own slot. The slots are joined in grid order
 * once the threads have finished.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>

#include "DetourAlloc.h"
#include "DetourCommon.h"
#include "Recast.h"
#include "engine/nav/NavLayerCodec.h"

namespace orv {

NavVoxelSettings::NavVoxelSettings(const NavSettings& s)
    : walkableHeight(int(std::ceil(s.agentHeight / s.cellHeight))),
      walkableClimb(int(std::floor(s.agentMaxClimb / s.cellHeight))),
      walkableRadius(int(std::ceil(s.agentRadius / s.cellSize))),
      // Each tile sees a little of its neighbours so its edges erode as theirs do.
      borderSize(walkableRadius + 3) {}

namespace {

// Recast's objects must go back through its own free functions; these deleters see to that on
// every early return of bakeTile.
struct FreeHeightfield {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeLayers {
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

// Holds references, so the geometry, settings and areas must outlive the threads; bakeNavMesh
// waits for them before its locals go.
struct TileJob {
    const NavGeometry& geometry;
    const NavSettings& settings;
    const NavVoxelSettings voxels;
    const std::vector<unsigned char>& areas;  // per triangle: walkable or not, by slope
    float bmin[3], bmax[3];                  // of the whole geometry
};

using Layers = std::vector<std::vector<unsigned char>>;

// Voxelises the tile's triangles, filters and erodes the floor, then splits it into layers. A
// Recast step that fails yields no layers, the same result as a tile with nothing to walk on.
Layers bakeTile(const TileJob& job, int tx, int ty, const std::vector<int>& triangles) {
    const NavSettings& s = job.settings;
    const NavVoxelSettings& v = job.voxels;
    const float tileWidth = float(s.tileSize) * s.cellSize;
    const float border = float(v.borderSize) * s.cellSize;
    // With 64 cells of 0.1 and a border of 6, tile 1 covers 6.4 to 12.8 from the origin and its
    // box 5.8 to 13.4, which is 76 cells a side. The height range is that of the whole geometry,
    // so all tiles share one vertical origin.
    float bmin[3] = {job.bmin[0] + float(tx) * tileWidth - border, job.bmin[1], job.bmin[2] + float(ty) * tileWidth - border};
    float bmax[3] = {job.bmin[0] + float(tx + 1) * tileWidth + border, job.bmax[1],
                     job.bmin[2] + float(ty + 1) * tileWidth + border};
    const int side = s.tileSize + 2 * v.borderSize;

    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, side, side, bmin, bmax, s.cellSize, s.cellHeight)) return {};
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(triangles.size() * 3);
    areas.reserve(triangles.size());
    // Recast wants one area per triangle in the same order, so indices and areas are gathered
    // together; the vertices stay shared.
    for (int t : triangles) {
        tris.insert(tris.end(), job.geometry.tris.begin() + 3 * t, job.geometry.tris.begin() + 3 * t + 3);
        areas.push_back(job.areas[size_t(t)]);
    }
    if (!rcRasterizeTriangles(&ctx, job.geometry.verts.data(), job.geometry.vertexCount(), tris.data(), areas.data(),
                              int(areas.size()), *solid, v.walkableClimb))
        return {};
    // This filter comes first because it can make spans walkable again; run after the ledge
    // filter, it would undo that one's work.
    rcFilterLowHangingWalkableObstacles(&ctx, v.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, v.walkableHeight, v.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, v.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, FreeCompact> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, v.walkableHeight, v.walkableClimb, *solid, *compact)) return {};
    // The compact field replaces the solid one, so its memory is released early while several
    // tiles may be in work.
    solid.reset();
    if (!rcErodeWalkableArea(&ctx, v.walkableRadius, *compact)) return {};
    std::unique_ptr<rcHeightfieldLayerSet, FreeLayers> layerSet(rcAllocHeightfieldLayerSet());
    // A layer holds a single height per cell, so floors above one another end up in separate
    // layers. The border is dropped here.
    if (!layerSet || !rcBuildHeightfieldLayers(&ctx, *compact, v.borderSize, v.walkableHeight, *layerSet)) return {};

    Layers out;
    NavLayerCodec codec;
    for (int i = 0; i < layerSet->nlayers; ++i) {
        const rcHeightfieldLayer& layer = layerSet->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // A layer without its border is as wide as the tile, and NavSettings::fromJson limits that
        // to 255, so these values fit a byte.
        header.width = (unsigned char)layer.width;
        header.height = (unsigned char)layer.height;
        header.minx = (unsigned char)layer.minx;
        header.maxx = (unsigned char)layer.maxx;
        header.miny = (unsigned char)layer.miny;
        header.maxy = (unsigned char)layer.maxy;
        header.hmin = (unsigned short)layer.hmin;
        header.hmax = (unsigned short)layer.hmax;
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&codec, &header, layer.heights, layer.areas, layer.cons, &data, &size)))
            continue;
        // The block comes from Detour's allocator: it is copied out and then returned with dtFree.
        out.emplace_back(data, data + size);
        dtFree(data);
    }
    return out;
}

// Runs work(0 .. count-1) on a few threads.
void parallelFor(int count, const std::function<void(int)>& work) {
    // hardware_concurrency may be 0, which the clamp raises to 1. Three items on sixteen cores use
    // three threads, and there are never more than eight.
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, std::min(8, std::max(count, 1)));
    std::atomic<int> next{0};
    // The atomic counter gives each index to one thread only, and a thread that finishes early
    // simply takes the next.
    auto run = [&] {
        for (int i; (i = next++) < count;) work(i);
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread works too. The joins must come before the return,
    // as `run` refers to locals.
    for (int t = 1; t < threads; ++t) pool.emplace_back(run);
    run();
    for (auto& t : pool) t.join();
}

}  // namespace

NavBake bakeNavMesh(const NavGeometry& geometry, const NavSettings& settings) {
    NavBake bake;
    if (geometry.empty()) return bake;
    // Zero means not walkable, and the marking changes only triangles within the slope limit.
    // Steep ones are still voxelised, so they stand as obstacles.
    std::vector<unsigned char> areas(size_t(geometry.triangleCount()), 0);
    rcContext ctx(false);
    rcMarkWalkableTriangles(&ctx, settings.agentMaxSlope, geometry.verts.data(), geometry.vertexCount(),
                            geometry.tris.data(), geometry.triangleCount(), areas.data());
    TileJob job{geometry, settings, NavVoxelSettings(settings), areas, {}, {}};
    rcCalcBounds(geometry.verts.data(), geometry.vertexCount(), job.bmin, job.bmax);

    int cellsX = 0, cellsZ = 0;
    rcCalcGridSize(job.bmin, job.bmax, settings.cellSize, &cellsX, &cellsZ);
    bake.origin = {job.bmin[0], job.bmin[1], job.bmin[2]};
    // Rounds up to whole tiles: 130 cells in tiles of 64 give 193 / 64 = 3. Geometry without any
    // width still gets one tile.
    bake.tilesX = std::max(1, (cellsX + settings.tileSize - 1) / settings.tileSize);
    bake.tilesZ = std::max(1, (cellsZ + settings.tileSize - 1) / settings.tileSize);

    // Each triangle goes to every tile whose bordered box it overlaps.
    const float tileWidth = float(settings.tileSize) * settings.cellSize;
    const float border = float(job.voxels.borderSize) * settings.cellSize;
    std::vector<std::vector<int>> tileTriangles(size_t(bake.tilesX * bake.tilesZ));
    // The border can reach past the grid, hence the clamp. With tiles of 6.4 and a border of 0.6,
    // a triangle from 6.0 to 6.2 widens to 5.4 to 6.8 and goes to tiles 0 and 1.
    auto tileOf = [&](float coord, float origin, int tiles) {
        return std::clamp(int(std::floor((coord - origin) / tileWidth)), 0, tiles - 1);
    };
    for (int t = 0; t < geometry.triangleCount(); ++t) {
        const float* a = &geometry.verts[3 * size_t(geometry.tris[3 * t])];
        const float* b = &geometry.verts[3 * size_t(geometry.tris[3 * t + 1])];
        const float* c = &geometry.verts[3 * size_t(geometry.tris[3 * t + 2])];
        const int x0 = tileOf(std::min({a[0], b[0], c[0]}) - border, job.bmin[0], bake.tilesX);
        const int x1 = tileOf(std::max({a[0], b[0], c[0]}) + border, job.bmin[0], bake.tilesX);
        const int z0 = tileOf(std::min({a[2], b[2], c[2]}) - border, job.bmin[2], bake.tilesZ);
        const int z1 = tileOf(std::max({a[2], b[2], c[2]}) + border, job.bmin[2], bake.tilesZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) tileTriangles[size_t(z * bake.tilesX + x)].push_back(t);
    }

    std::vector<Layers> tiles(tileTriangles.size());
    // Undoes the index z * tilesX + x: with three columns, 7 is column 1 of row 2. The outer
    // vector never grows here, so the threads need no lock.
    parallelFor(int(tiles.size()), [&](int i) {
        if (!tileTriangles[size_t(i)].empty())
            tiles[size_t(i)] = bakeTile(job, i % bake.tilesX, i / bake.tilesX, tileTriangles[size_t(i)]);
    });
    for (Layers& tile : tiles)
        for (auto& layer : tile) bake.layers.push_back(std::move(layer));
    return bake;
}

}  // namespace orv
