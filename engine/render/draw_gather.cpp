// Walking the object tree once per pass, keeping world matrices as it goes down, so no renderer
// recomputes its ancestors' transforms.
#include "engine/render/draw_gather.hpp"

#include <algorithm>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/world.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_effect.hpp"
#include "engine/ui/label3d.hpp"

namespace ka {

// Collects what one pass draws by walking the object tree, then sorts it into instanced batches.
// Both gather methods of DrawGatherer clear the working items, let visit() multiply matrices
// downwards and push an item for each renderer that survives filtering, culling and detail
// selection, and let finish() turn the items into the draw list. CullVolume supplies the sphere
// test, with planes taken from the rows of the view-projection matrix and normalised so that
// distances compare directly with radii. Particles take a separate path that shares nothing with
// the gatherer and overwrites the caller's vector.
CullVolume CullVolume::from_view_projection(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);
    CullVolume v;
    v.planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    for (vec4& p : v.planes) p /= std::max(glm::length(vec3(p)), 1e-8f);
    return v;
}

// Conservative: a sphere near a corner of the volume can pass while being outside. With r = 0.5, a
// centre 0.4 beyond a plane is kept and one 0.6 beyond it is rejected.
bool CullVolume::contains_sphere(vec3 c, float r) const {
    for (const vec4& p : planes)
        if (glm::dot(vec3(p), c) + p.w < -r) return false;
    return true;
}

// Builds the mesh on first sight of a key just to measure it, then answers from radii_, which
// outlives the pass.
float DrawGatherer::radius_of(const MeshKey& key) {
    for (const auto& [k, r] : radii_)
        if (k == key) return r;
    const float r = build_mesh(key).bounding_radius;
    radii_.emplace_back(key, r);
    return r;
}

void DrawGatherer::visit(const Object& o, const glm::mat4& parent, const GatherOptions& options) {
    // Returning here drops the whole subtree, whereas the continues below skip one renderer and
    // still let the children be visited.
    if (!o.active_self() || o.destroy_pending()) return;
    if (options.skip_roots && options.skip_roots->count(&o)) return;
    const glm::mat4 world = parent * o.transform.local_matrix();
    for (const auto& c : o.components()) {
        const auto* r = dynamic_cast<const MeshRenderer*>(c.get());
        if (!r || !r->enabled() || !r->kind()) continue;
        if (options.shadow_casters_only && (!r->cast_shadows || r->billboard)) continue;
        MeshPlacement placement = place_mesh(*r->kind(), r->size());
        glm::mat4 model;
        if (r->billboard) {
            // Column lengths give the world scale without the rotation, which the camera's
            // rotation replaces.
            vec3 scale{glm::length(vec3(world[0])), glm::length(vec3(world[1])), glm::length(vec3(world[2]))};
            vec3 at = vec3(world[3]);
            // A name tag's flag shows, sizes and places itself with its label.
            if (const Label3D* label = o.parent() ? o.parent()->get<Label3D>() : nullptr) {
                if (label->active_and_enabled()) {
                    if (label->shown_alpha() < 0.5f) continue;
                    // Position shrinks towards the anchor along with the size: a flag 2 units from
                    // the anchor at shown scale 0.5 lands 1 unit from it, so it keeps its place
                    // beside the text.
                    at = label->anchor() + (at - label->anchor()) * label->shown_scale();
                    scale *= label->shown_scale();
                }
            }
            model = glm::translate(glm::mat4(1), at) * glm::mat4_cast(options.camera_rotation);
            model = glm::scale(model, scale * placement.scale);
        } else {
            model = glm::scale(world, placement.scale);
        }
        // The longest axis decides, so the sphere still encloses a shape that is scaled unevenly.
        const float stretch =
            std::max({glm::length(vec3(model[0])), glm::length(vec3(model[1])), glm::length(vec3(model[2]))});
        // Measured before the detail level is written into the key, so the level chosen below does
        // not affect the radius.
        const float radius = radius_of(placement.key) * stretch;
        if (options.cull && !options.cull->contains_sphere(vec3(model[3]), radius)) continue;
        int detail = options.least_detail;
        float distance = 0;
        if (options.detail) {
            distance = std::max(glm::length(vec3(model[3]) - options.detail->eye), 1e-3f);
            const float pixels = radius * options.detail->focal_pixels / distance;
            if (pixels < options.detail->dropped_below_pixels) continue;
            // Each threshold passed adds a level. With the default view, radius 0.5 at distance 20
            // covers 25 pixels, which is below 40 but not 10, so detail rises by 1; at distance
            // 100 it covers 5 pixels and rises by 2.
            for (float below : options.detail->coarser_below_pixels) detail += pixels < below;
        }
        // least_detail plus the steps above can exceed the coarsest level, hence the clamp.
        if (has_detail_levels(placement.key.kind)) placement.key.detail = std::min(detail, kDetailLevels - 1);
        const Color col = r->material().color();
        items_.push_back({placement.key, r->material().texture(), is_double_sided(*r->kind()), distance,
                          {model, vec4(col.r, col.g, col.b, col.a)}});
    }
    for (const auto& child : o.children()) visit(*child, world, options);
}

// Sorting makes items with equal mesh, texture and sidedness neighbours, so one sweep can cut them
// into runs.
void DrawGatherer::finish(MeshDrawList& out) {
    // Near to far within a batch, and batches nearest first: the depth test then spares the pixels
    // of whatever is hidden (the floor under the racers), which software GL would shade for nothing.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return std::tie(a.mesh, a.texture, a.double_sided, a.distance) <
               std::tie(b.mesh, b.texture, b.double_sided, b.distance);
    });
    out.clear();
    out.instances.reserve(items_.size());
    for (const Item& item : items_) {
        MeshBatch* last = out.batches.empty() ? nullptr : &out.batches.back();
        if (!last || last->mesh != item.mesh || last->texture != item.texture ||
            last->double_sided != item.double_sided) {
            out.batches.push_back({item.mesh, item.texture, item.double_sided,
                                   static_cast<std::uint32_t>(out.instances.size()), 0});
            last = &out.batches.back();
        }
        out.instances.push_back(item.instance);
        ++last->count;
        last_distance_sum_.resize(out.batches.size());
        last_distance_sum_.back() += item.distance;
    }
    // Batches are ordered by mean distance. A pass without a detail view has distance 0
    // throughout, and the stable sort then keeps the key order.
    std::vector<std::pair<float, MeshBatch>> ordered;
    for (std::size_t i = 0; i < out.batches.size(); ++i)
        ordered.emplace_back(last_distance_sum_[i] / static_cast<float>(out.batches[i].count), out.batches[i]);
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Batches refer to instances by offset, so they can change places without moving any instance.
    for (std::size_t i = 0; i < ordered.size(); ++i) out.batches[i] = ordered[i].second;
    last_distance_sum_.clear();
    items_.clear();
}

void DrawGatherer::gather_world(const World& world, const GatherOptions& options, MeshDrawList& out) {
    items_.clear();
    for (const auto& root : world.roots()) visit(*root, glm::mat4(1), options);
    finish(out);
}

void DrawGatherer::gather_subtree(const Object& root, const GatherOptions& options, MeshDrawList& out) {
    items_.clear();
    // Starting from the inverse of the root's own local matrix cancels it in visit(), which leaves
    // the root at the identity and its ancestors out of the result.
    visit(root, glm::inverse(root.transform.local_matrix()), options);
    finish(out);
}

namespace {

// The walk starts at o itself, so an effect sitting directly on a skipped root counts as under it.
bool under_any(const Object& o, const std::unordered_set<const Object*>& roots) {
    for (const Object* p = &o; p; p = p->parent())
        if (roots.count(p)) return true;
    return false;
}

void add_particles(const ParticleEffect& effect, const glm::mat4& to_space, float size_scale,
                   std::vector<ParticleInstance>& out) {
    const float shape = static_cast<float>(effect.preset().shape);
    for (const Particle& p : effect.particles()) {
        const Color c = p.current_color(effect.preset().end_tint);
        out.push_back({vec4(vec3(to_space * vec4(p.position, 1)), p.size() * size_scale), vec4(c.r, c.g, c.b, c.a),
                       vec2(p.rotation, shape)});
    }
}

}  // namespace

void gather_particles(const World& world, const std::unordered_set<const Object*>& skip_roots,
                      std::vector<ParticleInstance>& out) {
    out.clear();
    for (const ParticleEffect* effect : world.find_components<ParticleEffect>()) {
        if (!effect->active_and_enabled() || effect->particles().empty()) continue;
        if (!skip_roots.empty() && under_any(effect->object(), skip_roots)) continue;
        add_particles(*effect, glm::mat4(1), 1, out);
    }
}

void gather_particles_under(const Object& root, std::vector<ParticleInstance>& out) {
    out.clear();
    const glm::mat4 to_root = glm::inverse(root.transform.world_matrix());
    // For a uniform scale s the vector's length is s times the square root of 3, so this yields 1
    // / s: a root scaled by 2 gives 0.5. The floor avoids dividing by zero for a root scaled to
    // nothing.
    const float size_scale = 1 / std::max(glm::length(root.transform.lossy_scale()) / std::sqrt(3.f), 1e-6f);
    for (const ParticleEffect* effect : root.get_all_in_children<ParticleEffect>())
        if (effect->active_and_enabled()) add_particles(*effect, to_root, size_scale, out);
}

}  // namespace ka
