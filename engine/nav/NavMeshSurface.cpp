/*
 * Owns a Detour mesh together with the query and crowd that work on it, and replaces them as a
 * set. A bake gathers triangles from the sources, has them turned into a tile, and builds all
 * three objects before the old ones are dropped. Agents must leave a crowd before it is destroyed;
 * afterwards the NavigationWorld, or GrowCrowd itself, places them again. The point and path
 * queries share the crowd's first filter.
 */
#include "engine/nav/NavMeshSurface.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationWorld.h"

namespace engine {

namespace {
// Size of the query's search node pool, which bounds how far a single path search can spread.
constexpr int kMaxQueryNodes = 2048;

void SetAvoidance(dtCrowd& crowd) {
    // Index = NavAvoidance. Lane walkers need few samples: Low is the default.
    struct Preset {
        unsigned char divs, rings, depth;
    };
    // Cost is roughly directions x rings x passes: the first preset tries 5 x 1 x 1 = 5 ring
    // points, the last 7 x 2 x 3 = 42.
    const Preset presets[] = {{5, 1, 1}, {5, 2, 1}, {5, 2, 2}, {7, 2, 3}};
    for (int i = 0; i < 4; ++i) {
        // Starts from a copy of the crowd's own values, so the fields not set here keep their
        // defaults.
        dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(i);
        p.velBias = 0.5f;
        p.adaptiveDivs = presets[i].divs;
        p.adaptiveRings = presets[i].rings;
        p.adaptiveDepth = presets[i].depth;
        crowd.setObstacleAvoidanceParams(i, &p);
    }
}
}  // namespace

// Defined here because the header only forward-declares the Detour types and does not see their
// free functions.
void NavMeshSurface::Deleter::operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
void NavMeshSurface::Deleter::operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
void NavMeshSurface::Deleter::operator()(dtCrowd* p) const { dtFreeCrowd(p); }

NavMeshSurface::NavMeshSurface() = default;
NavMeshSurface::~NavMeshSurface() = default;

// The bake runs before the surface is registered, so AddSurface finds a finished mesh and can
// place waiting agents on it.
void NavMeshSurface::OnEnable() {
    if (buildOnEnable && !hasNavMesh()) BuildNavMesh();
    World::Current().Service<NavigationWorld>().AddSurface(this);
}

// The surface leaves the list first, so that no agent can be placed on it again while its data
// goes.
void NavMeshSurface::OnDisable() {
    if (auto* nav = World::Current().FindService<NavigationWorld>()) nav->RemoveSurface(this);
    RemoveData();
}

// Crowd and query both point into the mesh, so they are released before it. May be called when
// there is nothing to remove.
void NavMeshSurface::RemoveData() {
    if (auto* nav = World::Current().FindService<NavigationWorld>())
        for (NavMeshAgent* a : nav->agents())
            if (a->surface() == this) a->Unplace();
    _crowd.reset();
    _query.reset();
    _navMesh.reset();
}

// A failed bake also drops the previous mesh, so hasNavMesh() then tells the outcome of the latest
// attempt.
bool NavMeshSurface::BuildNavMesh() {
    nav_detail::NavMeshInput input;
    std::vector<NavMeshSource*> sources;
    if (collectObjects == NavMeshCollectObjects::Children) {
        sources = GetComponentsInChildren<NavMeshSource>();
    } else if (Scene* scene = gameObject()->scene()) {
        for (const auto& root : scene->roots())
            for (NavMeshSource* s : root->GetComponentsInChildren<NavMeshSource>()) sources.push_back(s);
    }
    for (NavMeshSource* s : sources) {
        const int added = s->CollectTriangles(input.verts, input.tris);
        // Repeats the source's area once per triangle it added, keeping `walkable` parallel to
        // `tris`: an obstacle box adds twelve zeros.
        input.walkable.insert(input.walkable.end(), static_cast<size_t>(added),
                              s->area == NavMeshArea::Walkable ? 1 : 0);
    }
    nav_detail::NavMeshTileData tile = nav_detail::BuildTile(input, settings);
    if (!tile.data) {
        LogWarning("NavMeshSurface '{}': no navmesh built ({})", name(), tile.error);
        RemoveData();
        return false;
    }
    std::unique_ptr<dtNavMesh, Deleter> mesh(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh owns the tile data once init succeeds. Until then it is
    // still ours, hence the dtFree in the failure branch and nowhere after it.
    if (!mesh || dtStatusFailed(mesh->init(tile.data, tile.size, DT_TILE_FREE_DATA))) {
        dtFree(tile.data);
        LogError("NavMeshSurface '{}': navmesh init failed", name());
        RemoveData();
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, Deleter> query(dtAllocNavMeshQuery());
    std::unique_ptr<dtCrowd, Deleter> crowd(dtAllocCrowd());
    // A crowd needs at least one slot, so 0 or a negative maxAgents counts as 1.
    const int capacity = maxAgents < 1 ? 1 : maxAgents;
    if (!query || dtStatusFailed(query->init(mesh.get(), kMaxQueryNodes)) || !crowd ||
        !crowd->init(capacity, maxAgentRadius, mesh.get())) {
        LogError("NavMeshSurface '{}': navmesh query or crowd init failed", name());
        RemoveData();
        return false;
    }
    SetAvoidance(*crowd);
    RemoveData();  // agents of the old mesh leave its crowd first
    _navMesh = std::move(mesh);
    _query = std::move(query);
    _crowd = std::move(crowd);
    // Told only after the new crowd is in place, because agents are put into it during this call.
    if (auto* nav = World::Current().FindService<NavigationWorld>()) nav->SurfaceRebuilt(this);
    return true;
}

bool NavMeshSurface::GrowCrowd() {
    if (!_navMesh || maxAgents >= agentLimit) return false;
    // Doubles up to the limit: 64 becomes 128, while 3000 becomes 4096 with the default limit.
    const int capacity = std::min(std::max(1, maxAgents) * 2, agentLimit);
    std::unique_ptr<dtCrowd, Deleter> crowd(dtAllocCrowd());
    if (!crowd || !crowd->init(capacity, maxAgentRadius, _navMesh.get())) {
        LogError("NavMeshSurface '{}': a crowd of {} agents could not be made", name(), capacity);
        return false;
    }
    SetAvoidance(*crowd);
    // Each agent moves over where the old crowd had it (not where its
    // transform says: an agent may not write its position).
    std::vector<std::pair<NavMeshAgent*, glm::vec3>> moving;
    if (auto* nav = World::Current().FindService<NavigationWorld>())
        for (NavMeshAgent* a : nav->agents())
            if (a->surface() == this && a->crowdIndex() >= 0) {
                // Read before Unplace gives up the slot, while the index still leads to the
                // agent's data in the old crowd.
                const float* at = _crowd->getAgent(a->crowdIndex())->npos;
                moving.emplace_back(a, glm::vec3(at[0], at[1], at[2]));
                a->Unplace();
            }
    // Frees the old crowd, which by now has no agents. It has to happen before the Place calls,
    // which would otherwise go to the old one.
    _crowd = std::move(crowd);
    // Kept so that the next growth doubles from here and a later bake starts at this capacity.
    maxAgents = capacity;
    for (auto& [a, at] : moving) a->Place(this, at);
    LogInfo("NavMeshSurface '{}': the crowd grew to {} agents", name(), capacity);
    return true;
}

// Unused tile slots have no header and are passed over.
int NavMeshSurface::polygonCount() const {
    if (!_navMesh) return 0;
    const dtNavMesh& mesh = *_navMesh;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* t = mesh.getTile(i); t && t->header) count += t->header->polyCount;
    return count;
}

// Searches a box reaching `halfExtents` to both sides of the position. `ref` and `nearest` are
// written only on success. Detour reports success even when nothing was found, so the reference is
// tested too.
bool NavMeshSurface::FindNearest(const glm::vec3& position, const glm::vec3& halfExtents, unsigned int& ref,
                                 glm::vec3& nearest) const {
    if (!_query || !_crowd) return false;
    dtPolyRef found = 0;
    float pt[3];
    const dtStatus st = _query->findNearestPoly(&position.x, &halfExtents.x, _crowd->getFilter(0), &found, pt);
    if (dtStatusFailed(st) || !found) return false;
    ref = found;
    nearest = {pt[0], pt[1], pt[2]};
    return true;
}

bool NavMeshSurface::SamplePosition(const glm::vec3& position, float maxDistance, glm::vec3& hit) const {
    unsigned int ref = 0;
    glm::vec3 nearest;
    if (!FindNearest(position, glm::vec3(maxDistance), ref, nearest)) return false;
    // The search box reaches further at its corners than maxDistance: with a limit of 1, a point
    // offset by (0.8, 0, 0.8) is inside the box but 1.13 away, and is refused.
    if (glm::distance(nearest, position) > maxDistance) return false;
    hit = nearest;
    return true;
}

// Both ends are first snapped to the mesh, so the corners start and end at the snapped points.
// `corners` is emptied even when the call fails.
bool NavMeshSurface::CalculatePath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners) const {
    corners.clear();
    unsigned int startRef = 0, endRef = 0;
    glm::vec3 start, end;
    const glm::vec3 ext = World::Current().Service<NavigationWorld>().placementExtents;
    if (!FindNearest(from, ext, startRef, start) || !FindNearest(to, ext, endRef, end)) return false;
    constexpr int kMaxPath = 256;
    dtPolyRef path[kMaxPath];
    int count = 0;
    const dtQueryFilter* filter = _crowd->getFilter(0);
    if (dtStatusFailed(_query->findPath(startRef, endRef, &start.x, &end.x, filter, path, &count, kMaxPath)) ||
        count == 0)
        return false;
    // findPath also succeeds with a partial path that ends at the polygon closest to the goal. A
    // path cut off at kMaxPath polygons fails this test as well.
    if (path[count - 1] != endRef) return false;  // the end is not reachable
    float straight[kMaxPath * 3];
    int nstraight = 0;
    if (dtStatusFailed(
            _query->findStraightPath(&start.x, &end.x, path, count, straight, nullptr, nullptr, &nstraight, kMaxPath)))
        return false;
    for (int i = 0; i < nstraight; ++i) corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    return true;
}

}  // namespace engine
