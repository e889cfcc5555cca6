/*
 * Turns world-space triangles into one Detour tile by running the Recast stages in a fixed order:
 * voxelise, filter, erode, split into regions, trace contours, build polygons, add height detail.
 * Each stage reads the result of the one before, so none can be moved or skipped. Settings arrive
 * in metres and degrees, and most are converted to voxel counts first. A failing stage returns at
 * once with null data and a text in `error`.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine::nav_detail {

namespace {
// Recast objects must go back through Recast's own free functions, so each type gets a deleter;
// the early returns in BuildTile then release whatever was built so far.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Detour's query filter accepts a polygon only when its flags share a bit with the filter's
// include mask, so walkable polygons need at least one bit set.
constexpr unsigned short kWalkFlag = 1;
}  // namespace

// Expects one `walkable` entry per triangle. On success the caller owns `data`; on failure it
// stays null, which is what the caller tests.
NavMeshTileData BuildTile(const NavMeshInput& input, const NavMeshBuildSettings& s) {
    NavMeshTileData out;
    const int nverts = static_cast<int>(input.verts.size() / 3);
    const int ntris = static_cast<int>(input.tris.size() / 3);
    if (ntris == 0 || std::none_of(input.walkable.begin(), input.walkable.end(), [](unsigned char w) { return w; })) {
        out.error = "no walkable source";
        return out;
    }
    // The cell sizes are divisors below, so zero must stop here. A radius of 0 is allowed and
    // leaves no margin along edges.
    if (s.cellSize <= 0 || s.cellHeight <= 0 || s.agentHeight <= 0 || s.agentRadius < 0) {
        out.error = "cell size, cell height and agent height must be above 0";
        return out;
    }

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Rounding goes to the cautious side: height and radius up, climb down. With 0.1 cells a
    // radius of 0.55 becomes 6 cells and a climb of 0.45 becomes 4.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // An area in square metres becomes a number of cells: 0.5 m^2 at a cell size of 0.25 is 0.5 /
    // 0.0625 = 8 cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = 6;
    // The two detail values stay in world units, unlike the voxel counts above.
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(input.verts.data(), nverts, cfg.bmin, cfg.bmax);
    cfg.bmax[1] += s.agentHeight;  // room above the highest ground
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Multiplied as 64-bit, since the product of two large int sizes could overflow. The limit
    // equals a 4000 x 4000 grid, about 400 m square at 0.1 m cells.
    if (static_cast<long long>(cfg.width) * cfg.height > 16'000'000LL) {
        out.error = "ground too large for the cell size";
        return out;
    }

    // Recast's logging and timers are off; failures are reported through `out.error` alone.
    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        out.error = "heightfield allocation failed";
        return out;
    }
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), RC_NULL_AREA);
    // Ground triangles flat enough to walk on become walkable; obstacles stay null.
    {
        // The slope test looks only at a triangle's normal, so the flat top of an obstacle would
        // pass it. Therefore only ground triangles are tested and the results are copied back by
        // index: with ground at 0 and 2, groundIndex is {0, 2} and groundAreas[1] lands in
        // areas[2].
        std::vector<int> groundTris;
        std::vector<int> groundIndex;
        for (int i = 0; i < ntris; ++i)
            if (input.walkable[static_cast<size_t>(i)]) {
                groundIndex.push_back(i);
                groundTris.insert(groundTris.end(), input.tris.begin() + i * 3, input.tris.begin() + i * 3 + 3);
            }
        std::vector<unsigned char> groundAreas(groundIndex.size(), RC_NULL_AREA);
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, input.verts.data(), nverts, groundTris.data(),
                                static_cast<int>(groundIndex.size()), groundAreas.data());
        for (size_t k = 0; k < groundIndex.size(); ++k) areas[static_cast<size_t>(groundIndex[k])] = groundAreas[k];
    }
    if (!rcRasterizeTriangles(&ctx, input.verts.data(), nverts, input.tris.data(), areas.data(), ntris, *solid,
                              cfg.walkableClimb)) {
        out.error = "rasterisation failed";
        return out;
    }
    // This filter can turn blocked spans walkable when their top is within the climb of the
    // walkable span below, so low steps are passed over. The next two only take walkability away,
    // and must come later or their removals could be undone.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    // Erosion comes before the distance field and the regions, so both are built from the area
    // already shrunk by the agent radius. An agent's centre may then go right up to the mesh
    // border.
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        out.error = "region build failed";
        return out;
    }
    std::unique_ptr<rcContourSet, ContourFree> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
        out.error = "contour build failed";
        return out;
    }
    std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
        out.error = "polygon mesh build failed";
        return out;
    }
    std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
        out.error = "detail mesh build failed";
        return out;
    }
    // Erosion takes the radius from both sides: a strip 0.8 m wide disappears with a radius of
    // 0.5. Testing here gives a clearer error than the tile creation would.
    if (pmesh->npolys == 0) {
        out.error = "no walkable area left after the agent radius";
        return out;
    }
    // Recast leaves the flags at 0, and without this step no query would accept a polygon.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    // The arrays are only borrowed: dtCreateNavMeshData copies them into its own block, so the
    // Recast meshes may be freed on return. The agent sizes go in as world units here, not as the
    // voxel counts in `cfg`.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
        out.error = "navmesh data creation failed";
        out.data = nullptr;
        out.size = 0;
    }
    return out;
}

}  // namespace engine::nav_detail
