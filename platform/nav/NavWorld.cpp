/*
 * Turns the scene's surfaces, static colliders and carved obstacles into a Detour mesh, and
 * answers nearest-point and path queries on it. Refresh drives the work: Gather lists the boxes
 * and hashes them into a key, and a changed key drops the live mesh and fetches a new one from the
 * process cache, then from disk, then from Build. Install makes the mesh, query and crowd from
 * those bytes. Nearest and Path call Refresh themselves, while StepCrowd moves whatever crowd is
 * there. The live objects share one lifetime, and each Clear raises the generation that agents
 * compare.
 */
#include "platform/nav/NavWorld.h"

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unordered_map>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/Collider.h"

namespace engine {
namespace {

// Agents: people up to cars. Erosion keeps a person (0.35 m) clear of walls with a cell to spare;
// wider agents keep their distance by radius.
constexpr float kAgentHeight = 2.0f;
// In cells of kCellHeight this is 0.4 / 0.2 = 2, the step Build passes to Recast.
constexpr float kAgentClimb = 0.4f;  // kerbs and steps
constexpr float kAgentRadius = 0.5f;
constexpr float kCellHeight = 0.2f;
// The open world's crowd: up to 1,200 pedestrians, the traffic occupants, police and enemies.
constexpr int kMaxAgents = 2048;
constexpr float kMaxAgentRadius = 3.0f;

// A world-space, axis-aligned solid that Build writes into the heightfield as columns.
struct Box {
    float lo[3];
    float hi[3];
    unsigned char area;  // Recast area id: area index + 1; 0 for a box nobody walks on
};

// What one build depends on: the boxes, the bounds of the grid and a hash of both. Equal keys are
// taken to mean equal meshes, so whatever changes the scene's shape has to reach the key.
struct Geometry {
    std::vector<Box> boxes;
    float lo[3] = {0, 0, 0};
    float hi[3] = {0, 0, 0};
    std::uint64_t key = 0;
};

// FNV-1a over raw bytes. The running hash is passed in and out, so calls chain and their order
// matters.
void Mix(std::uint64_t& h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ULL;
    }
}

// Surfaces are handled first because their rectangles set the horizontal area; colliders and
// obstacles count only where they overlap it. On false the bounds and the key are not filled in,
// so the caller must not use them.
bool Gather(Geometry& g) {
    // One pass over the live objects: this runs every frame that anything walks or asks the mesh.
    std::vector<NavMeshSurface*> surfaces;
    std::vector<Collider*> colliders;
    std::vector<NavMeshObstacle*> obstacles;
    for (GameObject* go : GameObject::All()) {
        if (!go->activeInHierarchy())
            continue;
        for (const auto& c : go->components()) {
            Component* component = c.get();
            // An object marked for destruction is still listed for a while; skipping it takes it
            // out of the mesh at once.
            if (component->IsPendingDestroy())
                continue;
            if (auto* collider = ComponentCast<Collider>(component))
                colliders.push_back(collider);
            else if (auto* surface = ComponentCast<NavMeshSurface>(component))
                surfaces.push_back(surface);
            else if (auto* obstacle = ComponentCast<NavMeshObstacle>(component))
                obstacles.push_back(obstacle);
        }
    }
    bool any = false;
    float areaLo[2] = {0, 0}, areaHi[2] = {0, 0};
    float yLo = 0.0f, yHi = 0.0f;
    for (NavMeshSurface* surface : surfaces) {
        if (!surface->enabled())
            continue;
        for (const NavMeshRect& r : surface->rects) {
            if (r.area < 0 || r.area > 31)
                continue;
            // The floor becomes a slab one cell thick with its top at r.height. The area is stored
            // plus one because Recast keeps id 0 for unwalkable ground, so area 0 becomes id 1.
            Box b{{std::min(r.minX, r.maxX), r.height - kCellHeight, std::min(r.minZ, r.maxZ)},
                  {std::max(r.minX, r.maxX), r.height, std::max(r.minZ, r.maxZ)},
                  static_cast<unsigned char>(r.area + 1)};
            // The first rectangle seeds the bounds; starting from the zeros would stretch them to
            // the world origin.
            if (!any) {
                areaLo[0] = b.lo[0], areaLo[1] = b.lo[2], areaHi[0] = b.hi[0], areaHi[1] = b.hi[2];
                yLo = b.lo[1], yHi = b.hi[1];
                any = true;
            }
            areaLo[0] = std::min(areaLo[0], b.lo[0]), areaLo[1] = std::min(areaLo[1], b.lo[2]);
            areaHi[0] = std::max(areaHi[0], b.hi[0]), areaHi[1] = std::max(areaHi[1], b.hi[2]);
            yLo = std::min(yLo, b.lo[1]), yHi = std::max(yHi, b.hi[1]);
            g.boxes.push_back(b);
        }
    }
    // Without a surface at least half a metre wide both ways there is nothing worth a grid.
    if (!any || areaHi[0] - areaLo[0] < 0.5f || areaHi[1] - areaLo[1] < 0.5f)
        return false;
    // Compares x and z only, and strictly: a box that just touches the edge is left out, and one
    // far above or below still counts.
    auto inside = [&](const Vector3& lo, const Vector3& hi) {
        return hi.x > areaLo[0] && lo.x < areaHi[0] && hi.z > areaLo[1] && lo.z < areaHi[1];
    };
    auto add = [&](const Vector3& lo, const Vector3& hi, unsigned char area) {
        g.boxes.push_back({{lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}, area});
        yLo = std::min(yLo, lo.y), yHi = std::max(yHi, hi.y);
    };
    // Static colliders: what has no body never moves, so the surface is built on it.
    for (Collider* c : colliders) {
        if (!c->enabled() || c->isTrigger() || c->kind() == Collider::Kind::Wheel || c->attachedRigidbody())
            continue;
        const Bounds b = c->bounds();
        // Static geometry gets id 1, plain walkable, so its top can be walked on where the later
        // filters allow it.
        if (inside(b.min(), b.max()))
            add(b.min(), b.max(), 1);
    }
    for (NavMeshObstacle* o : obstacles) {
        Vector3 lo, hi;
        if (!o->enabled() || !o->CarvedBox(lo, hi))
            continue;
        hi.y = std::max(hi.y, lo.y + kAgentHeight + 0.5f);  // tall enough that nobody is put on its top
        if (inside(lo, hi))
            add(lo, hi, 0);
    }
    // The sides are those of the surfaces, so Build clips colliders that stick out. Vertically
    // there is room for an agent on the highest top: a lone floor at y = 0 has yLo = -0.2 and yHi
    // = 0, giving -1.2 to 3. Tops more than 1000 m above the lowest point do not raise the ceiling
    // further.
    g.lo[0] = areaLo[0], g.lo[1] = yLo - 1.0f, g.lo[2] = areaLo[1];
    g.hi[0] = areaHi[0], g.hi[1] = std::min(yHi, yLo + 1000.0f) + kAgentHeight + 1.0f, g.hi[2] = areaHi[1];
    std::uint64_t h = 14695981039346656037ULL;
    for (const Box& b : g.boxes) {  // field by field: the padding is not part of the key
        Mix(h, b.lo, sizeof b.lo);
        Mix(h, b.hi, sizeof b.hi);
        Mix(h, &b.area, sizeof b.area);
    }
    Mix(h, g.lo, sizeof g.lo);
    Mix(h, g.hi, sizeof g.hi);
    g.key = h;
    return true;
}

using MeshData = std::shared_ptr<const std::vector<unsigned char>>;

// Coarse cells over a large area keep a city's build cheap; a room keeps fine cells.
float CellSizeFor(const Geometry& g) {
    // Caps the longer side at about 600 cells: up to 150 m the cell stays 0.25 m, while 1200 m
    // gives 2 m cells.
    const float extent = std::max(g.hi[0] - g.lo[0], g.hi[2] - g.lo[2]);
    return std::max(0.25f, extent / 600.0f);
}

// Runs the Recast steps in their required order, from solid columns to polygons, and packs the
// result as one Detour tile. Returns null if a step fails or no polygon is left.
MeshData Build(const Geometry& g) {
    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = CellSizeFor(g);
    cfg.ch = kCellHeight;
    cfg.walkableSlopeAngle = 45.0f;
    // Recast takes these limits in cells. Height and radius round up and climb rounds down, so
    // rounding makes the mesh stricter: 10 cells of headroom, 2 of climb, and a radius of 2 cells
    // at 0.25 m.
    cfg.walkableHeight = static_cast<int>(std::ceil(kAgentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(kAgentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(kAgentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Counted in cells, so the ground covered grows with the cell size: 64 cells are 4 square
    // metres at 0.25 m.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    std::copy(g.lo, g.lo + 3, cfg.bmin);
    std::copy(g.hi, g.hi + 3, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // Frees the four Recast objects on every return, early failures included.
    struct Parts {
        rcHeightfield* hf = rcAllocHeightfield();
        rcCompactHeightfield* chf = rcAllocCompactHeightfield();
        rcContourSet* cset = rcAllocContourSet();
        rcPolyMesh* pmesh = rcAllocPolyMesh();
        ~Parts() {
            rcFreeHeightField(hf);
            rcFreeCompactHeightfield(chf);
            rcFreeContourSet(cset);
            rcFreePolyMesh(pmesh);
        }
    } p;
    if (!rcCreateHeightfield(&ctx, *p.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return nullptr;
    // Boxes go in as solid columns, so nothing is walkable inside a building, only on its roof.
    for (const Box& b : g.boxes) {
        // Cell ranges are inclusive and clipped to the grid. Rounding outward covers partly filled
        // cells, and the -1 keeps a box ending on a cell border out of the next cell: 0 to 1 m at
        // 0.25 m fills cells 0 to 3.
        const int x0 = std::max(0, static_cast<int>(std::floor((b.lo[0] - cfg.bmin[0]) / cfg.cs)));
        const int z0 = std::max(0, static_cast<int>(std::floor((b.lo[2] - cfg.bmin[2]) / cfg.cs)));
        const int x1 =
            std::min(cfg.width - 1, static_cast<int>(std::ceil((b.hi[0] - cfg.bmin[0]) / cfg.cs)) - 1);
        const int z1 =
            std::min(cfg.height - 1, static_cast<int>(std::ceil((b.hi[2] - cfg.bmin[2]) / cfg.cs)) - 1);
        const float ylo = std::max(b.lo[1], cfg.bmin[1]), yhi = std::min(b.hi[1], cfg.bmax[1]);
        // Nothing is left of the box after clipping.
        if (x0 > x1 || z0 > z1 || yhi <= ylo)
            continue;
        const int smin =
            std::clamp(static_cast<int>(std::floor((ylo - cfg.bmin[1]) / cfg.ch)), 0, RC_SPAN_MAX_HEIGHT - 1);
        // At least one cell thick, since a thin box could otherwise round to an empty span.
        const int smax = std::clamp(static_cast<int>(std::ceil((yhi - cfg.bmin[1]) / cfg.ch)), smin + 1,
                                    RC_SPAN_MAX_HEIGHT);
        // Recast merges columns that overlap in height. Where their tops lie within the climb, the
        // larger area id is kept, so a collider level with a floor of id 3 does not turn it into
        // id 1.
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                rcAddSpan(&ctx, *p.hf, x, z, static_cast<unsigned short>(smin),
                          static_cast<unsigned short>(smax), b.area, cfg.walkableClimb);
    }
    // This one can make a low step walkable again, so it has to run before the ledge filter or it
    // would undo part of that filter's work.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *p.hf);
    // Drops cells beside a fall deeper than the climb, such as a roof's rim; the next filter drops
    // those with under 2 m of headroom.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *p.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *p.hf);
    // Erosion must come before the regions, or polygons would reach right up to the walls.
    // Monotone regions need no distance field, so none is built.
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *p.hf, *p.chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *p.chf) ||
        !rcBuildRegionsMonotone(&ctx, *p.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
        !rcBuildContours(&ctx, *p.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *p.cset) ||
        !rcBuildPolyMesh(&ctx, *p.cset, cfg.maxVertsPerPoly, *p.pmesh))
        return nullptr;
    // Detour indexes vertices with 16 bits and refuses 0xffff or more.
    if (p.pmesh->npolys == 0 || p.pmesh->nverts >= 0xffff)
        return nullptr;
    // Gives each polygon the bit of its area index, the same bit a caller's area mask uses: id 1
    // gets flag 1, id 3 gets flag 4. FlagsFor turns the mask into the matching filter.
    for (int i = 0; i < p.pmesh->npolys; ++i) {
        const unsigned char area = p.pmesh->areas[i];
        p.pmesh->flags[i] = area >= 1 && area <= 32 ? static_cast<unsigned short>(1u << (area - 1)) : 0;
    }
    dtNavMeshCreateParams params{};
    params.verts = p.pmesh->verts;
    params.vertCount = p.pmesh->nverts;
    params.polys = p.pmesh->polys;
    params.polyAreas = p.pmesh->areas;
    params.polyFlags = p.pmesh->flags;
    params.polyCount = p.pmesh->npolys;
    params.nvp = p.pmesh->nvp;
    // The surfaces are flat boxes: the polygons' own heights are exact, so no detail mesh.
    params.walkableHeight = kAgentHeight;
    // Detour wants these in metres, unlike the cell counts given to Recast above.
    params.walkableRadius = kAgentRadius;
    params.walkableClimb = kAgentClimb;
    std::copy(p.pmesh->bmin, p.pmesh->bmin + 3, params.bmin);
    std::copy(p.pmesh->bmax, p.pmesh->bmax + 3, params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree speeds up the box lookups behind findNearestPoly.
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size))
        return nullptr;
    // The tile comes from Detour's allocator, so it is copied into a vector and released with
    // dtFree.
    auto out = std::make_shared<std::vector<unsigned char>>(data, data + size);
    dtFree(data);
    return out;
}

// Finished tiles by geometry key. The vectors are shared and const, and Install works on its own
// copy, so one entry can serve many installs.
std::unordered_map<std::uint64_t, MeshData>& Cache() {
    static std::unordered_map<std::uint64_t, MeshData> cache;
    return cache;
}

// Counts calls to Build, those that returned null included.
int gBuilds = 0;

// Cache files: a header then the Detour tile. Bump the version when the header or the way a
// surface is built changes; the build settings are also in the header, so a retuned build never
// reads an old file.
constexpr char kCacheMagic[4] = {'N', 'V', 'C', 'F'};
constexpr std::uint32_t kCacheVersion = 1;
// Magic, version, key, settings, length and checksum: 40 bytes. Store writes and Load reads them
// in this order, so a change to one needs the same change in the other.
constexpr std::size_t kHeaderSize = 4 + 4 + 8 + 8 + 8 + 8;
// 256 MiB, checked before Load allocates a buffer of the file's size.
constexpr std::uint64_t kMaxCacheFile = 256ull << 20;

std::uint64_t Checksum(const unsigned char* data, std::size_t n) {
    std::uint64_t h = 14695981039346656037ULL;
    Mix(h, data, n);
    return h;
}

// Covers the four agent and cell constants plus Detour's format and reference size. Numbers set
// inside Build or CellSizeFor are not mixed in, so changing one of those calls for a new
// kCacheVersion.
std::uint64_t BuildSettings() {
    std::uint64_t h = 14695981039346656037ULL;
    const float floats[] = {kAgentHeight, kAgentClimb, kAgentRadius, kCellHeight};
    Mix(h, floats, sizeof floats);
    const int ints[] = {DT_NAVMESH_MAGIC, DT_NAVMESH_VERSION, static_cast<int>(sizeof(dtPolyRef))};
    Mix(h, ints, sizeof ints);
    return h;
}

// Copies bytes because p need not be aligned for T, and moves p on. Values are in the machine's
// own byte order.
template <typename T>
void Put(unsigned char*& p, T value) {
    std::memcpy(p, &value, sizeof(T));
    p += sizeof(T);
}

// Does not check how much is left: Load makes sure the whole header is there first.
template <typename T>
T Take(const unsigned char*& p) {
    T value;
    std::memcpy(&value, p, sizeof(T));
    p += sizeof(T);
    return value;
}

// Empty when the link to the executable cannot be read, which turns the disk cache off.
std::string DefaultCacheDirectory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec || exe.empty() ? std::string{} : (exe.parent_path() / "navcache").string();
}

std::string& CacheDirectorySetting() {
    static std::string directory = DefaultCacheDirectory();
    return directory;
}

// Only the key makes the name: nothing from outside reaches the path.
std::filesystem::path CacheFile(std::uint64_t key) {
    char name[40];
    std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(key));
    return std::filesystem::path(CacheDirectorySetting()) / name;
}

// Detour's polygon flags are 16 bits wide, so the low 16 bits of the mask are what a filter can
// use.
unsigned short FlagsFor(int areaMask) {
    return static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu);
}

}  // namespace

NavWorld& NavWorld::Get() {
    static NavWorld world;
    // A reset drops the live mesh and crowd; the build cache outlives it.
    static ResetHook reset{[] {
        world.Clear();
        CacheDirectorySetting() = DefaultCacheDirectory();
    }};
    return world;
}

void NavWorld::SetCacheDirectory(std::string directory) {
    Get();  // its reset hook must exist before the setting can be changed
    CacheDirectorySetting() = std::move(directory);
}

const std::string& NavWorld::cacheDirectory() {
    return CacheDirectorySetting();
}

// The set is shared with Store: once a key has been reported here, a later failure to write its
// file is not logged.
void NavWorld::WarnOnce(std::uint64_t key, const std::string& what) {
    if (warned_.insert(key).second)
        Debug::LogWarning("NavWorld: " + what + "; the walkable surface is built instead.");
}

// Every refusal returns null, which sends Refresh on to Build; a file that is present but unusable
// is also reported.
MeshData NavWorld::Load(std::uint64_t key) {
    if (CacheDirectorySetting().empty())
        return nullptr;
    const std::filesystem::path file = CacheFile(key);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return nullptr;  // a first start: nothing kept yet
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size < kHeaderSize || size > kMaxCacheFile) {
        WarnOnce(key, "the cached surface " + file.filename().string() + " is cut short or too large");
        return nullptr;
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        WarnOnce(key, "the cached surface " + file.filename().string() + " could not be read");
        return nullptr;
    }
    const unsigned char* p = bytes.data();
    char magic[4];
    std::memcpy(magic, p, 4);
    p += 4;
    const auto version = Take<std::uint32_t>(p);
    const auto fileKey = Take<std::uint64_t>(p);
    const auto settings = Take<std::uint64_t>(p);
    const auto length = Take<std::uint64_t>(p);
    const auto sum = Take<std::uint64_t>(p);
    const char* fault = nullptr;
    // The order matters: the version comes first because the other fields mean something only in a
    // known layout, and the length is compared before the checksum so that the sum cannot run past
    // the buffer.
    if (std::memcmp(magic, kCacheMagic, 4) != 0 || version != kCacheVersion || settings != BuildSettings())
        fault = "is of another version";
    else if (fileKey != key)
        fault = "belongs to another scene";
    else if (length != size - kHeaderSize)
        fault = "has the wrong length";
    else if (length == 0 || Checksum(p, length) != sum)
        fault = "is damaged";
    if (fault) {
        WarnOnce(key, "the cached surface " + file.filename().string() + " " + fault);
        return nullptr;
    }
    // The header is left off, since Install hands these bytes straight to Detour.
    return std::make_shared<std::vector<unsigned char>>(p, p + length);
}

// Keeps a built tile for later runs. Failure is not returned: the mesh in memory works without the
// file.
void NavWorld::Store(std::uint64_t key, const std::vector<unsigned char>& data) {
    if (CacheDirectorySetting().empty())
        return;
    const std::filesystem::path file = CacheFile(key);
    std::vector<unsigned char> out(kHeaderSize + data.size());
    unsigned char* p = out.data();
    std::memcpy(p, kCacheMagic, 4);
    p += 4;
    Put(p, kCacheVersion);
    Put(p, key);
    Put(p, BuildSettings());
    Put(p, static_cast<std::uint64_t>(data.size()));
    Put(p, Checksum(data.data(), data.size()));
    std::memcpy(p, data.data(), data.size());
    // Written aside and renamed, so a reader (another process too) sees the whole file or none.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temp = file;
    // The process id keeps two processes storing the same key from writing into one temporary
    // file.
    temp += ".tmp" + std::to_string(::getpid());
    bool ok = false;
    {
        std::ofstream os(temp, std::ios::binary | std::ios::trunc);
        ok = static_cast<bool>(
            os.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size())));
        // Buffered bytes may reach the disk only on close, so a full disk can show up here; the
        // state is read again afterwards.
        os.close();
        ok = ok && !os.fail();
    }
    if (ok)
        std::filesystem::rename(temp, file, ec);
    // Covers a failed write as well as a failed rename, and leaves no temporary file behind where
    // it can be removed.
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        if (warned_.insert(key).second)
            Debug::LogWarning("NavWorld: the walkable surface could not be kept in " +
                              CacheDirectorySetting() + ".");
    }
}

int NavWorld::buildCount() {
    return gBuilds;
}

// Files in the cache directory stay, so the next Refresh may still load one; a build is certain
// only if no usable file is there either.
void NavWorld::ForgetBuilds() {
    Cache().clear();
    warned_.clear();
    Clear();
}

NavWorld::~NavWorld() {
    Clear();
}

// The crowd and the query point into the mesh, so they are freed first. Resetting the frame marks
// makes the next Refresh look at the scene again, and the new generation tells agents that their
// place in the old crowd is gone.
void NavWorld::Clear() {
    dtFreeCrowd(crowd_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    crowd_ = nullptr;
    query_ = nullptr;
    mesh_ = nullptr;
    key_ = 0;
    checkedFrame_ = -1;
    steppedFrame_ = -1;
    ++generation_;
}

// Expects the three pointers to be null, as after Clear. The tile is copied because
// DT_TILE_FREE_DATA makes the mesh own and free its bytes, and Detour writes into them, while the
// cached vector must stay as it was.
void NavWorld::Install(const std::shared_ptr<const std::vector<unsigned char>>& data) {
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data->size()), DT_ALLOC_PERM));
    std::memcpy(copy, data->data(), data->size());
    mesh_ = dtAllocNavMesh();
    query_ = dtAllocNavMeshQuery();
    crowd_ = dtAllocCrowd();
    // It is all or nothing: if one of the three fails, all are freed and nulled, so a non-null
    // mesh_ means the query and crowd are ready too. The 4096 search nodes limit how far one path
    // search can spread.
    if (dtStatusFailed(mesh_->init(copy, static_cast<int>(data->size()), DT_TILE_FREE_DATA)) ||
        dtStatusFailed(query_->init(mesh_, 4096)) || !crowd_->init(kMaxAgents, kMaxAgentRadius, mesh_)) {
        Debug::LogError("NavWorld: the navigation mesh could not be loaded.");
        dtFreeCrowd(crowd_);
        dtFreeNavMeshQuery(query_);
        dtFreeNavMesh(mesh_);
        crowd_ = nullptr, query_ = nullptr, mesh_ = nullptr;
        return;
    }
    // One set per quarter of the agents' avoidance priority: the higher the number, the farther ahead
    // an agent looks for someone to step aside for, and the more a coming collision weighs.
    for (int band = 0; band < 4; ++band) {
        dtObstacleAvoidanceParams avoid{};
        avoid.velBias = 0.4f;
        avoid.weightDesVel = 2.0f;
        avoid.weightCurVel = 0.75f;
        avoid.weightSide = 0.75f;
        // Band 0 gets 1.5 for both the weight and the seconds looked ahead, band 3 gets 3.0.
        avoid.weightToi = 1.5f + 0.5f * static_cast<float>(band);
        avoid.horizTime = 1.5f + 0.5f * static_cast<float>(band);
        avoid.gridSize = 33;
        avoid.adaptiveDivs = 7;
        avoid.adaptiveRings = 2;
        // The most yielding set (pedestrians, by the hundred) samples coarser: it only has to find a
        // way aside, not the best one.
        avoid.adaptiveDepth = band == 3 ? 3 : 5;
        crowd_->setObstacleAvoidanceParams(band, &avoid);
    }
}

// Later calls in the same frame only report whether a mesh exists, so a change made after the
// first call is seen in the next frame.
bool NavWorld::Refresh() {
    const int frame = Time::frameCount();
    if (frame == checkedFrame_)
        return mesh_ != nullptr;
    Geometry g;
    const bool any = Gather(g);
    checkedFrame_ = frame;
    // Same geometry: the mesh, the crowd and its agents are left untouched.
    if (any && g.key == key_ && mesh_)
        return true;
    // Nothing to walk on and nothing to drop. Going on to Clear would raise the generation every
    // frame.
    if (!any && !mesh_ && key_ == 0)
        return false;
    // Clear resets the frame mark; putting it back saves a second Gather in this frame.
    const int keep = checkedFrame_;
    Clear();
    checkedFrame_ = keep;
    if (!any)
        return false;
    key_ = g.key;
    // A reference into the cache: assigning to it below, from disk or from a build, also keeps the
    // tile for the next time this geometry appears.
    MeshData& cached = Cache()[g.key];
    bool fromDisk = false;
    if (!cached) {
        cached = Load(g.key);
        fromDisk = cached != nullptr;
    }
    if (cached)
        Install(cached);
    // Reached when no tile was kept or Detour refused the one that was. A fresh build then
    // replaces the entry, and Store overwrites the file.
    if (!mesh_) {
        if (fromDisk)
            WarnOnce(g.key, "the cached surface could not be loaded");
        cached = Build(g);
        ++gBuilds;
        if (!cached) {
            Debug::LogWarning("NavWorld: no walkable surface could be built for this scene.");
            return false;
        }
        Store(g.key, *cached);
        Install(cached);
    }
    return mesh_ != nullptr;
}

// Each agent may call this; the first call in a frame does the step and the rest return. With dt
// at zero the frame is marked but nobody moves.
void NavWorld::StepCrowd(int frame, float dt) {
    if (!crowd_ || frame == steppedFrame_)
        return;
    steppedFrame_ = frame;
    if (dt > 0.0f)
        crowd_->update(dt, nullptr);
}

bool NavWorld::Nearest(const Vector3& point, float maxDistance, int areaMask, Vector3& found, int& area) {
    // Written as !(x >= 0) so that NaN is refused along with negative distances. The sum is not
    // finite if one coordinate is infinite or NaN.
    if (!Refresh() || !(maxDistance >= 0.0f) || !std::isfinite(point.x + point.y + point.z))
        return false;
    dtQueryFilter filter;
    filter.setIncludeFlags(FlagsFor(areaMask));
    // Keeps the search box finite when the caller passes infinity as the distance.
    const float reach = std::min(maxDistance, 1.0e4f);
    const float centre[3] = {point.x, point.y, point.z};
    const float half[3] = {reach, reach, reach};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(query_->findNearestPoly(centre, half, &filter, &ref, nearest)) || !ref)
        return false;
    found = {nearest[0], nearest[1], nearest[2]};
    // The search covers a box, whose corners lie farther out than its half size: with 2 m they are
    // about 3.5 m away. This trims it to a sphere; found has already been written by then, so
    // callers must go by the result.
    if (Vector3::Distance(found, point) > maxDistance)
        return false;
    unsigned char a = 0;
    mesh_->getPolyArea(ref, &a);
    // Undoes the plus one from Gather to give back the area index.
    area = a > 0 ? a - 1 : 0;
    return true;
}

// Snaps both ends to the mesh, finds the chain of polygons between them and pulls it straight into
// corners. The path is emptied first, so each false return leaves it without corners and
// PathInvalid.
bool NavWorld::Path(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) {
    path = NavMeshPath{};
    if (!Refresh())
        return false;
    dtQueryFilter filter;
    filter.setIncludeFlags(FlagsFor(areaMask));
    // Half sizes: an end may lie up to 2 m aside and 4 m above or below the mesh.
    const float half[3] = {2.0f, 4.0f, 2.0f};
    const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (dtStatusFailed(query_->findNearestPoly(a, half, &filter, &startRef, start)) || !startRef ||
        dtStatusFailed(query_->findNearestPoly(b, half, &filter, &endRef, end)) || !endRef)
        return false;
    constexpr int kMaxPolys = 1024;
    std::vector<dtPolyRef> polys(kMaxPolys);
    int npolys = 0;
    const dtStatus status =
        query_->findPath(startRef, endRef, start, end, &filter, polys.data(), &npolys, kMaxPolys);
    if (dtStatusFailed(status) || npolys == 0)
        return false;
    float goal[3] = {end[0], end[1], end[2]};
    // When the end cannot be reached, Detour returns the way to the closest polygon it found. The
    // goal then moves to the point of that polygon nearest the end, because the corners must stay
    // inside the chain.
    const bool partial = polys[npolys - 1] != endRef || dtStatusDetail(status, DT_PARTIAL_RESULT);
    if (polys[npolys - 1] != endRef)
        query_->closestPointOnPoly(polys[npolys - 1], end, goal, nullptr);
    std::vector<float> corners(kMaxPolys * 3);
    int ncorners = 0;
    if (dtStatusFailed(query_->findStraightPath(start, goal, polys.data(), npolys, corners.data(), nullptr,
                                                nullptr, &ncorners, kMaxPolys)))
        return false;
    for (int i = 0; i < ncorners; ++i)
        path.corners.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

}  // namespace engine
