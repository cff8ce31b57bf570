#pragma once
// Bakes tile cache layers from world-space triangles: per tile, the triangles
// are voxelised, filtered for the agent's size, and split into the walkable
// layers of each storey. The navigation mesh is made from these layers at run
// time, so carving obstacles can rebuild any tile from them.
#include <array>
#include <vector>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavSettings.h"

namespace orv {

struct NavBake {
    std::array<float, 3> origin{0, 0, 0};  // the geometry's minimum corner: tile (0, 0) starts here
    int tilesX = 0, tilesZ = 0;
    // One tile cache layer each (its header first), by tile row, column, then layer.
    std::vector<std::vector<unsigned char>> layers;
    // The navigation mesh's tiles as first built from the layers, in the order
    // they were added; empty: build them (what the cache saves a load).
    std::vector<std::vector<unsigned char>> tiles;

    bool empty() const { return layers.empty(); }
};

// Uses several threads; the result does not depend on their number or timing.
NavBake bakeNavMesh(const NavGeometry& geometry, const NavSettings& settings);

// The settings in voxels, as the bake and the tile rebuilds use them.
struct NavVoxelSettings {
    int walkableHeight, walkableClimb, walkableRadius, borderSize;
    explicit NavVoxelSettings(const NavSettings& s);
};

}  // namespace orv
