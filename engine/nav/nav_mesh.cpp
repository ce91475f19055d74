// Baking: triangles rasterised per tile into compressed heightfield layers that a tile cache turns into the mesh.
//
// The tile cache keeps the layers, so a cut later rebuilds only the tiles it touches.
#include "engine/nav/nav_mesh.hpp"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/log.hpp"

namespace ka::nav_detail {

// ---- tile cache plumbing ----

int ZlibCompressor::maxCompressedSize(const int buffer_size) {
    // compressBound is zlib's worst case for this many input bytes, so a buffer of this size has
    // room even for data that does not shrink.
    return static_cast<int>(compressBound(static_cast<uLong>(buffer_size)));
}

dtStatus ZlibCompressor::compress(const unsigned char* buffer, const int buffer_size, unsigned char* compressed,
                                  const int max_compressed_size, int* compressed_size) {
    // zlib reads size as the room in the output and overwrites it with the bytes written. It goes
    // through a local because uLongf may be wider than the caller's int.
    uLongf size = static_cast<uLongf>(max_compressed_size);
    if (compress2(compressed, &size, buffer, static_cast<uLong>(buffer_size), Z_BEST_SPEED) != Z_OK) return DT_FAILURE;
    *compressed_size = static_cast<int>(size);
    return DT_SUCCESS;
}

dtStatus ZlibCompressor::decompress(const unsigned char* compressed, const int compressed_size, unsigned char* buffer,
                                    const int max_buffer_size, int* buffer_size) {
    uLongf size = static_cast<uLongf>(max_buffer_size);
    // Fails on damaged data and on output larger than max_buffer_size; buffer_size is then left
    // unset.
    if (uncompress(buffer, &size, compressed, static_cast<uLong>(compressed_size)) != Z_OK) return DT_FAILURE;
    *buffer_size = static_cast<int>(size);
    return DT_SUCCESS;
}

// The tile cache calls this while it builds a tile's polygons. The area is rewritten first because
// the flag is chosen from the new value: a walkable polygon becomes kGroundArea and so gets
// kWalkFlag, while one of another area gets 0, which the query filter in build_mesh passes over.
void PolyFlags::process(dtNavMeshCreateParams* params, unsigned char* poly_areas, unsigned short* poly_flags) {
    for (int i = 0; i < params->polyCount; ++i) {
        if (poly_areas[i] == DT_TILECACHE_WALKABLE_AREA) poly_areas[i] = kGroundArea;
        poly_flags[i] = poly_areas[i] == kGroundArea ? kWalkFlag : 0;
    }
}

namespace {

// ---- the bake ----

// Tiles of 48 cells keep a tile plus its borders under the 255 cells a layer can hold.
constexpr int kTileCells = 48;
// Sizes the tile cache as well as capping the layers added per tile, so both uses must keep the
// same number.
constexpr int kLayersPerTile = 4;
constexpr int kMaxObstacles = 4096;
constexpr int kQueryNodes = 4096;
// Measured in cells: at the default cell size of 0.3, an outline may stray about 0.39 units from
// the cells it follows.
constexpr float kMaxSimplificationError = 1.3f;

// Recast allocates these objects with its own allocator, so they must go back through its free
// functions. The deleters also cover the early returns in add_tile_layers.
struct FreeHeightfield {
    void operator()(rcHeightfield* h) const { rcFreeHeightField(h); }
};
struct FreeCompact {
    void operator()(rcCompactHeightfield* h) const { rcFreeCompactHeightfield(h); }
};
struct FreeLayers {
    void operator()(rcHeightfieldLayerSet* l) const { rcFreeHeightfieldLayerSet(l); }
};

// The bounds, cs and ch are in world units. The walkable sizes and the border count cells: height
// and climb in steps of ch, radius and border in steps of cs.
struct Grid {
    float cs, ch;
    int walkable_height, walkable_climb, walkable_radius, border;
    vec3 bmin, bmax;
    int tiles_x, tiles_z;
};

// Each triangle is walkable where it faces up no steeper than the slope.
std::vector<unsigned char> walkable_areas(std::span<const vec3> tris, float max_slope) {
    const float min_up = std::cos(glm::radians(max_slope));
    std::vector<unsigned char> areas(tris.size() / 3, RC_NULL_AREA);
    for (std::size_t t = 0; t < areas.size(); ++t) {
        // The winding decides which side is up: (0,0,0), (0,0,1), (1,0,0) gives (0,1,0), facing
        // up, and the reverse order faces down.
        const vec3 n = glm::cross(tris[3 * t + 1] - tris[3 * t], tris[3 * t + 2] - tris[3 * t]);
        const float length = glm::length(n);
        // The length test keeps slivers without area from dividing by zero. At a slope limit of 45
        // degrees the upward part must exceed about 0.707. Triangles that fail stay in the bake as
        // unwalkable surfaces, so they still block what lies under them.
        if (length > 1e-9f && n.y / length > min_up) areas[t] = RC_WALKABLE_AREA;
    }
    return areas;
}

// Rasterises the triangles over one tile and its border and adds the tile's compressed layers to the cache.
bool add_tile_layers(Mesh& mesh, const Grid& g, int tx, int tz, std::span<const vec3> tris,
                     const std::vector<unsigned char>& areas) {
    rcContext ctx(false);
    const float tile_world = static_cast<float>(kTileCells) * g.cs;
    // The border lets filtering and erosion at a tile's edge see the geometry next door. With the
    // defaults it is 5 cells, so a tile of 14.4 units is rasterised with 1.5 more on each side, 58
    // cells across.
    const float pad = static_cast<float>(g.border) * g.cs;
    float bmin[3] = {g.bmin.x + static_cast<float>(tx) * tile_world - pad, g.bmin.y,
                     g.bmin.z + static_cast<float>(tz) * tile_world - pad};
    float bmax[3] = {g.bmin.x + static_cast<float>(tx + 1) * tile_world + pad, g.bmax.y,
                     g.bmin.z + static_cast<float>(tz + 1) * tile_world + pad};
    const int cells = kTileCells + 2 * g.border;

    std::vector<float> verts;
    std::vector<unsigned char> tile_areas;
    for (std::size_t t = 0; t < areas.size(); ++t) {
        const vec3 &a = tris[3 * t], &b = tris[3 * t + 1], &c = tris[3 * t + 2];
        // Only x and z are compared, since every tile spans the full height of the bake. A
        // triangle crossing several tiles is taken by each of them.
        if (std::max({a.x, b.x, c.x}) < bmin[0] || std::min({a.x, b.x, c.x}) > bmax[0] ||
            std::max({a.z, b.z, c.z}) < bmin[2] || std::min({a.z, b.z, c.z}) > bmax[2])
            continue;
        for (const vec3* v : {&a, &b, &c}) verts.insert(verts.end(), {v->x, v->y, v->z});
        tile_areas.push_back(areas[t]);
    }
    // A tile without geometry is a success with no layers; returning false would abort the whole
    // bake.
    if (tile_areas.empty()) return true;

    std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cells, cells, bmin, bmax, g.cs, g.ch)) return false;
    if (!rcRasterizeTriangles(&ctx, verts.data(), tile_areas.data(), static_cast<int>(tile_areas.size()), *solid,
                              g.walkable_climb))
        return false;
    // This filter adds walkable spans, such as a kerb within climbing reach, and the next two take
    // spans away. It runs first so that it cannot bring back what they removed.
    rcFilterLowHangingWalkableObstacles(&ctx, g.walkable_climb, *solid);
    rcFilterLedgeSpans(&ctx, g.walkable_height, g.walkable_climb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, g.walkable_height, *solid);

    std::unique_ptr<rcCompactHeightfield, FreeCompact> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, g.walkable_height, g.walkable_climb, *solid, *compact)) return false;
    // Shrinks the walkable area by the agent's radius, so a path can treat the agent as a point
    // and still keep its body off walls and edges.
    if (!rcErodeWalkableArea(&ctx, g.walkable_radius, *compact)) return false;
    std::unique_ptr<rcHeightfieldLayerSet, FreeLayers> layers(rcAllocHeightfieldLayerSet());
    // Splits surfaces lying above each other into separate flat layers and drops the border again,
    // leaving layers 48 cells wide that fit the header's byte fields.
    if (!layers || !rcBuildHeightfieldLayers(&ctx, *compact, g.border, g.walkable_height, *layers)) return false;

    if (layers->nlayers > kLayersPerTile)
        log::error("navigation bake: more than " + std::to_string(kLayersPerTile) +
                   " walkable levels above each other in one tile; the highest are left out");
    for (int i = 0; i < std::min(layers->nlayers, kLayersPerTile); ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        // The tile cache's grid is two-dimensional, so its y is the world's z.
        header.ty = tz;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&mesh.compressor, &header, layer.heights, layer.areas, layer.cons,
                                                 &data, &size)))
            return false;
        // Once added, the data belongs to the cache, which frees it because of the flag. When
        // adding fails it is still ours to free.
        if (dtStatusFailed(mesh.cache->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(data);
            return false;
        }
    }
    return true;
}

}  // namespace

// Checks the input, derives the grid, sets up Detour's objects, stores every tile's layers in the
// cache and then builds polygons from them. Any failure before that last step returns null, and
// NavigationWorld::bake then keeps the mesh it had.
std::unique_ptr<Mesh> build_mesh(std::span<const vec3> tris, const NavMeshParams& p) {
    // The bounds below start from tris[0], so an empty list must stop here.
    if (tris.empty()) {
        log::error("navigation bake: no walkable colliders to bake");
        return nullptr;
    }
    if (p.cell_size <= 0 || p.cell_height <= 0 || p.agent_radius < 0 || p.agent_height <= 0 || p.max_climb < 0 ||
        p.max_slope <= 0 || p.max_slope >= 90) {
        log::error("navigation bake: the settings are out of range (sizes must be positive, the slope within 0 to 90)");
        return nullptr;
    }
    Grid g{};
    g.cs = p.cell_size;
    g.ch = p.cell_height;
    // Rounding leans to the cautious side: height and radius go up, climb goes down. The defaults
    // give 9 cells of height, 2 of climb and 2 of radius; a climb of 0.5 would also give 2 cells,
    // a step of 0.4.
    g.walkable_height = std::max(3, static_cast<int>(std::ceil(p.agent_height / g.ch)));
    g.walkable_climb = static_cast<int>(std::floor(p.max_climb / g.ch));
    g.walkable_radius = static_cast<int>(std::ceil(p.agent_radius / g.cs));
    g.border = g.walkable_radius + 3;
    g.bmin = g.bmax = tris[0];
    for (const vec3& v : tris) {
        g.bmin = glm::min(g.bmin, v);
        g.bmax = glm::max(g.bmax, v);
    }
    // Room above the highest surface for an agent standing on it.
    g.bmax.y += p.agent_height;
    const float tile_world = static_cast<float>(kTileCells) * g.cs;
    // A part of a tile counts as a whole one: 30 units at 14.4 per tile makes 3 tiles. The minimum
    // of 1 covers geometry with no extent along an axis.
    g.tiles_x = std::max(1, static_cast<int>(std::ceil((g.bmax.x - g.bmin.x) / tile_world)));
    g.tiles_z = std::max(1, static_cast<int>(std::ceil((g.bmax.z - g.bmin.z) / tile_world)));

    auto mesh = std::make_unique<Mesh>();
    mesh->params = p;
    mesh->navmesh.reset(dtAllocNavMesh());
    mesh->cache.reset(dtAllocTileCache());
    mesh->query.reset(dtAllocNavMeshQuery());

    const int cache_tiles = g.tiles_x * g.tiles_z * kLayersPerTile;
    dtTileCacheParams cache_params{};
    // The cache and the navigation mesh must share origin and tile size, or their tile coordinates
    // would not match.
    dtVcopy(cache_params.orig, xyz(g.bmin));
    cache_params.cs = g.cs;
    cache_params.ch = g.ch;
    cache_params.width = kTileCells;
    cache_params.height = kTileCells;
    // These three are in world units, unlike the cell counts in Grid.
    cache_params.walkableHeight = p.agent_height;
    cache_params.walkableRadius = p.agent_radius;
    cache_params.walkableClimb = p.max_climb;
    cache_params.maxSimplificationError = kMaxSimplificationError;
    cache_params.maxTiles = cache_tiles;
    cache_params.maxObstacles = kMaxObstacles;

    // Polygon references are 32 bits: tile bits and polygon bits share 22 of them.
    const int tile_bits = std::min(static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(cache_tiles)))), 14);
    dtNavMeshParams mesh_params{};
    dtVcopy(mesh_params.orig, xyz(g.bmin));
    mesh_params.tileWidth = tile_world;
    mesh_params.tileHeight = tile_world;
    mesh_params.maxTiles = 1 << tile_bits;
    mesh_params.maxPolys = 1 << (22 - tile_bits);
    // Can only happen once the cap of 14 bits applies, at more than 16384 slots, which is 4096
    // tile columns of 4 layers.
    if (cache_tiles > mesh_params.maxTiles) {
        log::error("navigation bake: the course is too large for the navigation mesh");
        return nullptr;
    }

    // The allocations are checked before anything uses them, and the mesh is initialised before
    // the query that reads it. The cache keeps the addresses of members of Mesh, so the Mesh must
    // stay where it is on the heap; only the pointer to it may be moved.
    if (!mesh->navmesh || !mesh->cache || !mesh->query ||
        dtStatusFailed(mesh->cache->init(&cache_params, &mesh->allocator, &mesh->compressor, &mesh->poly_flags)) ||
        dtStatusFailed(mesh->navmesh->init(&mesh_params)) ||
        dtStatusFailed(mesh->query->init(mesh->navmesh.get(), kQueryNodes))) {
        log::error("navigation bake: could not set up the navigation mesh");
        return nullptr;
    }
    const std::vector<unsigned char> areas = walkable_areas(tris, p.max_slope);
    for (int tz = 0; tz < g.tiles_z; ++tz)
        for (int tx = 0; tx < g.tiles_x; ++tx)
            if (!add_tile_layers(*mesh, g, tx, tz, tris, areas)) {
                log::error("navigation bake: tile " + std::to_string(tx) + "," + std::to_string(tz) + " failed");
                return nullptr;
            }
    // Adding a tile only stored its compressed layers; here they become polygons, and
    // PolyFlags::process sets their flags.
    for (int tz = 0; tz < g.tiles_z; ++tz)
        for (int tx = 0; tx < g.tiles_x; ++tx) mesh->cache->buildNavMeshTilesAt(tx, tz, mesh->navmesh.get());
    mesh->filter.setIncludeFlags(kWalkFlag);
    mesh->filter.setExcludeFlags(0);
    return mesh;
}

std::optional<MeshPoint> nearest_point(const Mesh& mesh, vec3 p, vec3 half_extents) {
    MeshPoint found;
    float point[3];
    // Finding nothing in the box is not a failure to Detour: the status is success and the polygon
    // 0, so both are tested.
    if (dtStatusFailed(mesh.query->findNearestPoly(xyz(p), xyz(half_extents), &mesh.filter, &found.poly, point)) ||
        !found.poly)
        return std::nullopt;
    found.point = to_vec3(point);
    return found;
}

std::optional<MeshPoint> nearest_point_anywhere(const Mesh& mesh, vec3 p) {
    // Tries reaches of 2, 8, 32, 128, 512 and 2048, twice as far up and down, and takes the first
    // hit, so a point close to the mesh costs only a small search. Beyond the last box the result
    // is empty.
    for (float reach = 2; reach <= 2048; reach *= 4)
        if (auto found = nearest_point(mesh, p, vec3(reach, reach * 2, reach))) return found;
    return std::nullopt;
}

}  // namespace ka::nav_detail
