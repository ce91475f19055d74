// Inside the navigation bridge only: the baked mesh, its tile cache, its query and point lookups.
#pragma once
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/nav/nav_mesh_settings.hpp"

namespace ka::nav_detail {

constexpr unsigned short kWalkFlag = 1;
constexpr unsigned char kGroundArea = 0;

// FastLZ is what Detour's samples use; zlib is what the system has.
struct ZlibCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(const int buffer_size) override;
    dtStatus compress(const unsigned char* buffer, const int buffer_size, unsigned char* compressed,
                      const int max_compressed_size, int* compressed_size) override;
    dtStatus decompress(const unsigned char* compressed, const int compressed_size, unsigned char* buffer,
                        const int max_buffer_size, int* buffer_size) override;
};

// Marks every walkable polygon walkable for queries, each time the tile cache rebuilds a tile.
struct PolyFlags final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* poly_areas, unsigned short* poly_flags) override;
};

struct FreeNavMesh {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct FreeTileCache {
    void operator()(dtTileCache* c) const { dtFreeTileCache(c); }
};
struct FreeQuery {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

struct Mesh {
    NavMeshParams params;
    // The tile cache keeps pointers to these three, so they are declared before it.
    dtTileCacheAlloc allocator;
    ZlibCompressor compressor;
    PolyFlags poly_flags;
    std::unique_ptr<dtNavMesh, FreeNavMesh> navmesh;
    std::unique_ptr<dtTileCache, FreeTileCache> cache;
    std::unique_ptr<dtNavMeshQuery, FreeQuery> query;
    dtQueryFilter filter;
    // Counts rebuilds of tiles; paths planned before a rebuild are checked again.
    std::uint64_t generation = 1;
};

// Bakes triangles (three points each) into a tiled mesh; null and a log line when it fails.
std::unique_ptr<Mesh> build_mesh(std::span<const vec3> triangles, const NavMeshParams& params);

struct MeshPoint {
    dtPolyRef poly = 0;
    vec3 point{0};
};
// The nearest point of the mesh within a box of the given half extents around p.
std::optional<MeshPoint> nearest_point(const Mesh& mesh, vec3 p, vec3 half_extents);
// The nearest point of the mesh however far it is, searching ever wider boxes.
std::optional<MeshPoint> nearest_point_anywhere(const Mesh& mesh, vec3 p);

inline const float* xyz(const vec3& v) { return &v.x; }
inline vec3 to_vec3(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace ka::nav_detail
