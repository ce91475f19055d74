// The procedural meshes: unit-sized shapes that renderers scale to their size, so repeated shapes
// share one mesh and draw as instances.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace ka {

enum class MeshKind { Box, Cylinder, Capsule, Sphere, HexPrism, Cone, Torus, Quad, Plane };

// "box", "cylinder", "capsule", "sphere", "hexagon", "cone", "torus", "quad", "plane".
std::optional<MeshKind> parse_mesh_kind(std::string_view name);
std::string_view mesh_kind_name(MeshKind kind);

struct MeshVertex {
    vec3 position;
    vec3 normal;
    vec2 uv;  // (0, 0) at the top-left of the picture
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
    float bounding_radius = 0;           // about the origin
};

// Identifies one shared mesh. Capsules and tori change shape with their proportions, so their
// key carries the proportion (rounded, to keep the number of distinct meshes small).
struct MeshKey {
    MeshKind kind = MeshKind::Box;
    int proportion = 0;  // hundredths; 0 for shapes that scale freely
    int detail = 0;      // 0 finest; higher levels have fewer facets, for things small on screen
    friend auto operator<=>(const MeshKey&, const MeshKey&) = default;
};

// How a renderer of this kind and size draws: which shared mesh, and the scale applied to it.
// Sizes: box x/y/z; cylinder, sphere, cone and hexagon x/z diameters and y height; capsule x/z
// diameter and y total height; torus x/z outer diameter and y tube thickness; quad x/y; plane x/z.
struct MeshPlacement {
    MeshKey key;
    vec3 scale{1};
};
MeshPlacement place_mesh(MeshKind kind, vec3 size);

MeshData build_mesh(const MeshKey& key);

// Flat shapes are seen from both sides.
bool is_double_sided(MeshKind kind);
// Round shapes come at kDetailLevels levels of detail; flat-faced ones look the same at any size
// and have one form.
inline constexpr int kDetailLevels = 3;
bool has_detail_levels(MeshKind kind);

}  // namespace ka
