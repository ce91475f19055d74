// Turns the live mesh renderers and particles of a world into instance lists grouped by shared
// mesh and texture: what one frame draws, before any GL call. Headless tests read it as it is.
#pragma once
#include <array>
#include <optional>
#include <unordered_set>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/texture.hpp"
#include "engine/render/mesh_shapes.hpp"
#include "engine/render/particle_presets.hpp"

namespace ka {

class World;
class Object;

struct MeshInstance {
    glm::mat4 model;
    vec4 color;
};

// A run of instances that draw with one call: same mesh, same texture, same sidedness.
struct MeshBatch {
    MeshKey mesh;
    const Texture* texture = nullptr;
    bool double_sided = false;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

struct MeshDrawList {
    std::vector<MeshInstance> instances;
    std::vector<MeshBatch> batches;
    void clear() {
        instances.clear();
        batches.clear();
    }
};

// A convex volume: a renderer is kept when its bounding sphere is not wholly outside a plane.
struct CullVolume {
    std::array<vec4, 6> planes;  // (normal, d): inside when dot(normal, p) + d >= 0
    static CullVolume from_view_projection(const glm::mat4& view_projection);
    bool contains_sphere(vec3 centre, float radius) const;
};

// Where the camera is and how many pixels one metre covers one metre away, to pick levels of detail
// by the radius a shape covers on screen.
struct DetailView {
    vec3 eye{0};
    float focal_pixels = 1000;
    std::array<float, kDetailLevels - 1> coarser_below_pixels{40, 10};  // level 1 below 40 px, level 2 below 10 px
    float dropped_below_pixels = 0.75f;  // details smaller than this are not drawn at all
};

struct GatherOptions {
    std::optional<CullVolume> cull;
    std::optional<DetailView> detail;
    int least_detail = 0;  // the shadow map cannot show facets: it asks for coarser shapes throughout
    bool shadow_casters_only = false;
    quat camera_rotation{1, 0, 0, 0};  // billboards turn to it
    // Subtrees drawn elsewhere (3D models shown inside the interface) are left out of the world pass.
    const std::unordered_set<const Object*>* skip_roots = nullptr;
};

class DrawGatherer {
public:
    // Every active mesh renderer under every root.
    void gather_world(const World& world, const GatherOptions& options, MeshDrawList& out);
    // The renderers under one object, with matrices relative to that object.
    void gather_subtree(const Object& root, const GatherOptions& options, MeshDrawList& out);

private:
    struct Item {
        MeshKey mesh;
        const Texture* texture;
        bool double_sided;
        float distance;  // from the eye, when the pass has one
        MeshInstance instance;
    };
    void visit(const Object& o, const glm::mat4& parent, const GatherOptions& options);
    void finish(MeshDrawList& out);
    float radius_of(const MeshKey& key);

    std::vector<Item> items_;
    std::vector<float> last_distance_sum_;  // per batch, while finishing
    std::vector<std::pair<MeshKey, float>> radii_;
};

struct ParticleInstance {
    vec4 position_size;  // world position and edge length
    vec4 color;
    vec2 rotation_shape;  // degrees, shape number
};

// Every live particle of every active effect, leaving out effects under skip_roots (those shown
// inside the interface).
void gather_particles(const World& world, const std::unordered_set<const Object*>& skip_roots,
                      std::vector<ParticleInstance>& out);
// The particles of effects under root, placed in root's own space.
void gather_particles_under(const Object& root, std::vector<ParticleInstance>& out);

}  // namespace ka
