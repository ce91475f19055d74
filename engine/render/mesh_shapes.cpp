// Building the unit shapes. Every generator writes positions and normals; triangle winding is
// settled afterwards from the normals, so no generator has to get it right by hand.
#include "engine/render/mesh_shapes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace ka {

namespace {

// Generates shapes of about unit size as vertex and index lists. place_mesh() splits a wanted size
// into a mesh key and a scale; build_mesh() takes such a key, picks a tessellation and runs one
// generator, which adds its geometry through Builder. Scaling alone would distort the round parts
// of capsules and tori, so their proportion is part of the key and of the geometry.
// orient_outward() has to run after the generator, since triangles are added in either winding.
constexpr float kPi = 3.14159265358979f;
// Round shapes come in levels of detail: fine for close-ups, coarser for things small on screen and
// for the shadow map, where facets cannot be seen. Software GL pays for every triangle.
struct Tessellation {
    int segments;  // around the axis
    int rings;     // pole to pole on a sphere
    int tube;      // around a torus tube
};
// Indexed by detail, finest first: a sphere takes 24 * 14 * 2 = 672 triangles, then 120, then 48.
// rings must be at least 2, because build_capsule() divides by rings / 2.
constexpr Tessellation kTessellations[kDetailLevels] = {{24, 14, 12}, {10, 6, 6}, {6, 4, 4}};

struct NamedKind {
    std::string_view name;
    MeshKind kind;
};
// Searched in both directions, by parse_mesh_kind() and mesh_kind_name(), so a new kind needs a
// row here as well as a case in build_mesh().
constexpr std::array<NamedKind, 9> kKindNames{{{"box", MeshKind::Box},
                                               {"cylinder", MeshKind::Cylinder},
                                               {"capsule", MeshKind::Capsule},
                                               {"sphere", MeshKind::Sphere},
                                               {"hexagon", MeshKind::HexPrism},
                                               {"cone", MeshKind::Cone},
                                               {"torus", MeshKind::Torus},
                                               {"quad", MeshKind::Quad},
                                               {"plane", MeshKind::Plane}}};

// Appends to a MeshData it does not own, which must outlive it. vertex() returns the index to use
// in triangles and normalises the normal, so generators may pass one of any length but zero.
class Builder {
public:
    explicit Builder(MeshData& out) : out_(out) {}
    std::uint32_t vertex(vec3 p, vec3 n, vec2 uv) {
        out_.vertices.push_back({p, glm::normalize(n), uv});
        return static_cast<std::uint32_t>(out_.vertices.size() - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { out_.indices.insert(out_.indices.end(), {a, b, c}); }
    // Corners must follow each other around the edge, in either direction; the split runs from a
    // to c.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }

private:
    MeshData& out_;
};

// A flat polygon cap at height y facing up or down, from a ring of corner positions.
void add_cap(Builder& b, const std::vector<vec3>& ring, float y, bool up) {
    const vec3 n{0, up ? 1.f : -1.f, 0};
    const std::uint32_t centre = b.vertex({0, y, 0}, n, {0.5f, 0.5f});
    std::vector<std::uint32_t> ids;
    // The cap has its own vertices because its normals differ from those of the side, which keeps
    // the rim sharp. Texture coordinates look straight down on the ring: the corner (0.5, y, 0)
    // gets (1, 0.5).
    for (const vec3& p : ring) ids.push_back(b.vertex({p.x, y, p.z}, n, {0.5f + p.x, 0.5f - p.z}));
    // The modulo closes the fan: with 6 corners the last triangle joins corner 5 to corner 0.
    for (std::size_t i = 0; i < ids.size(); ++i) b.triangle(centre, ids[i], ids[(i + 1) % ids.size()]);
}

// The starting point is not repeated at the end, so users must wrap around to close the ring.
std::vector<vec3> circle(int segments, float radius, float start_angle = 0) {
    std::vector<vec3> ring;
    for (int i = 0; i < segments; ++i) {
        const float a = start_angle + 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        ring.push_back({radius * std::cos(a), 0, radius * std::sin(a)});
    }
    return ring;
}

void build_box(Builder& b) {
    const std::array<vec3, 6> normals{{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
    for (const vec3& n : normals) {
        // u must not be parallel to n, or the cross product would vanish. For n = (1, 0, 0), u is
        // (0, 1, 0) and v is (0, 0, 1).
        const vec3 u = std::abs(n.y) > 0.5f ? vec3{1, 0, 0} : vec3{0, 1, 0};
        const vec3 v = glm::cross(n, u);
        const vec3 c = n * 0.5f;
        const auto p0 = b.vertex(c - u * 0.5f - v * 0.5f, n, {0, 1});
        const auto p1 = b.vertex(c + u * 0.5f - v * 0.5f, n, {1, 1});
        const auto p2 = b.vertex(c + u * 0.5f + v * 0.5f, n, {1, 0});
        const auto p3 = b.vertex(c - u * 0.5f + v * 0.5f, n, {0, 0});
        b.quad(p0, p1, p2, p3);
    }
}

// Rings of a surface of revolution about y: profile points (radius, height) with their normals.
struct ProfilePoint {
    float radius, y;
    vec2 normal;  // (outward, up)
};
// Needs at least two profile points, since the texture's v divides by their number less one.
// Neighbouring rings are joined by quads, in profile order.
void add_revolution(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
    std::vector<std::uint32_t> prev;
    for (std::size_t r = 0; r < profile.size(); ++r) {
        const ProfilePoint& p = profile[r];
        std::vector<std::uint32_t> ring;
        // One vertex more than there are segments: the last repeats the first position with t = 1,
        // so the texture does not run backwards across the seam.
        for (int i = 0; i <= segments; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(segments);
            const float a = 2 * kPi * t;
            const vec3 dir{std::cos(a), 0, std::sin(a)};
            ring.push_back(b.vertex(dir * p.radius + vec3{0, p.y, 0}, dir * p.normal.x + vec3{0, p.normal.y, 0},
                                    {t, static_cast<float>(r) / static_cast<float>(profile.size() - 1)}));
        }
        if (!prev.empty())
            for (int i = 0; i < segments; ++i) b.quad(prev[i], prev[i + 1], ring[i + 1], ring[i]);
        prev = std::move(ring);
    }
}

void build_sphere(Builder& b, const Tessellation& t) {
    std::vector<ProfilePoint> profile;
    const int rings = t.rings;
    // At both poles the radius shrinks to about zero, so one triangle of each quad there has
    // practically no area.
    for (int i = 0; i <= rings; ++i) {
        const float phi = kPi * (0.5f - static_cast<float>(i) / rings);  // +90 to -90 degrees
        const float c = std::cos(phi), s = std::sin(phi);
        profile.push_back({0.5f * c, 0.5f * s, {c, s}});
    }
    add_revolution(b, profile, t.segments);
}

void build_capsule(Builder& b, float height, const Tessellation& t) {
    // The width is 1 and height is measured in widths: height 2 gives 0.5, so the capsule runs
    // from -1 to 1. At height 1 the straight part vanishes and a sphere remains.
    const float half_straight = std::max(0.f, height * 0.5f - 0.5f);
    std::vector<ProfilePoint> profile;
    const int cap_rings = t.rings / 2;
    for (int i = 0; i <= cap_rings; ++i) {
        const float phi = kPi * 0.5f * (1 - static_cast<float>(i) / cap_rings);
        profile.push_back({0.5f * std::cos(phi), half_straight + 0.5f * std::sin(phi), {std::cos(phi), std::sin(phi)}});
    }
    // Starts again at the equator, so the profile holds that ring twice, at +half_straight and
    // -half_straight; the quads between the two form the straight side.
    for (int i = 0; i <= cap_rings; ++i) {
        const float phi = -kPi * 0.5f * static_cast<float>(i) / cap_rings;
        profile.push_back({0.5f * std::cos(phi), -half_straight + 0.5f * std::sin(phi), {std::cos(phi), std::sin(phi)}});
    }
    add_revolution(b, profile, t.segments);
}

void build_cylinder(Builder& b, const Tessellation& t) {
    add_revolution(b, {{0.5f, 0.5f, {1, 0}}, {0.5f, -0.5f, {1, 0}}}, t.segments);
    const auto ring = circle(t.segments, 0.5f);
    add_cap(b, ring, 0.5f, true);
    add_cap(b, ring, -0.5f, false);
}

void build_cone(Builder& b, const Tessellation& t) {
    // Perpendicular to the slope, which goes 0.5 out for 1 down: (1, 0.5) dot (0.5, -1) is 0.
    const vec2 side = glm::normalize(vec2{1.f, 0.5f});
    add_revolution(b, {{0.f, 0.5f, side}, {0.5f, -0.5f, side}}, t.segments);
    add_cap(b, circle(t.segments, 0.5f), -0.5f, false);
}

void build_hex_prism(Builder& b) {
    const auto ring = circle(6, 0.5f);
    for (int i = 0; i < 6; ++i) {
        const vec3 p = ring[i], q = ring[(i + 1) % 6];
        // Points through the middle of the side. All four corners share it and no vertex is shared
        // between sides, so each side shades flat.
        const vec3 n = glm::normalize((p + q) * 0.5f);
        const auto a = b.vertex(p + vec3{0, -0.5f, 0}, n, {0, 1});
        const auto c = b.vertex(q + vec3{0, -0.5f, 0}, n, {1, 1});
        const auto d = b.vertex(q + vec3{0, 0.5f, 0}, n, {1, 0});
        const auto e = b.vertex(p + vec3{0, 0.5f, 0}, n, {0, 0});
        b.quad(a, c, d, e);
    }
    add_cap(b, ring, 0.5f, true);
    add_cap(b, ring, -0.5f, false);
}

void build_torus(Builder& b, float thickness, const Tessellation& t) {
    // thickness is the tube's diameter as a share of the whole width: 0.2 gives r = 0.1 and
    // ring_radius = 0.4, so the outer edge stays at 0.5. The upper limit keeps a hole open.
    const float r = std::clamp(thickness, 0.02f, 0.9f) * 0.5f;
    const float ring_radius = 0.5f - r;
    const int tube = t.tube;
    const int segments = t.segments;
    std::vector<std::vector<std::uint32_t>> rows;
    for (int i = 0; i <= segments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / segments;
        const vec3 dir{std::cos(a), 0, std::sin(a)};
        std::vector<std::uint32_t> row;
        for (int j = 0; j <= tube; ++j) {
            const float around = 2 * kPi * static_cast<float>(j) / tube;
            const vec3 n = dir * std::cos(around) + vec3{0, std::sin(around), 0};
            row.push_back(b.vertex(dir * ring_radius + n * r, n,
                                   {static_cast<float>(i) / segments, static_cast<float>(j) / tube}));
        }
        rows.push_back(std::move(row));
    }
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < tube; ++j) b.quad(rows[i][j], rows[i + 1][j], rows[i + 1][j + 1], rows[i][j + 1]);
}

void build_quad(Builder& b) {
    const vec3 n{0, 0, -1};
    // Arguments may be evaluated in any order, so the storage order of the vertices can vary; the
    // returned indices still put the corners in the right places.
    b.quad(b.vertex({-0.5f, -0.5f, 0}, n, {0, 1}), b.vertex({0.5f, -0.5f, 0}, n, {1, 1}),
           b.vertex({0.5f, 0.5f, 0}, n, {1, 0}), b.vertex({-0.5f, 0.5f, 0}, n, {0, 0}));
}

void build_plane(Builder& b) {
    const vec3 n{0, 1, 0};
    b.quad(b.vertex({-0.5f, 0, -0.5f}, n, {0, 1}), b.vertex({0.5f, 0, -0.5f}, n, {1, 1}),
           b.vertex({0.5f, 0, 0.5f}, n, {1, 0}), b.vertex({-0.5f, 0, 0.5f}, n, {0, 0}));
}

// A triangle whose cross product points against the sum of its vertex normals has two indices
// swapped, which makes it counter-clockwise seen from outside. In build_plane() the first
// triangle's cross product is (0, -1, 0) against normals pointing up, so it is swapped. Triangles
// without area give 0 and stay as they are.
void orient_outward(MeshData& m) {
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const auto& a = m.vertices[m.indices[i]];
        const auto& b = m.vertices[m.indices[i + 1]];
        const auto& c = m.vertices[m.indices[i + 2]];
        const vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}

}  // namespace

std::optional<MeshKind> parse_mesh_kind(std::string_view name) {
    for (const auto& k : kKindNames)
        if (k.name == name) return k.kind;
    return std::nullopt;
}

std::string_view mesh_kind_name(MeshKind kind) {
    for (const auto& k : kKindNames)
        if (k.kind == kind) return k.name;
    return "box";
}

MeshPlacement place_mesh(MeshKind kind, vec3 size) {
    if (kind == MeshKind::Capsule || kind == MeshKind::Torus) {
        // The lower limit avoids dividing by zero for a flat size.
        const float width = std::max(std::abs(size.x), 1e-4f);
        float proportion = std::abs(size.y) / width;
        // A capsule is never shorter than its width; a torus tube never fills its ring.
        proportion = kind == MeshKind::Capsule ? std::max(proportion, 1.f) : std::clamp(proportion, 0.02f, 0.9f);
        // Proportions are kept in hundredths and rounded to steps of 5, so nearly equal sizes
        // share a mesh: 1.53 becomes 155. The height is already in the mesh, so y is scaled by
        // size.x: a capsule of size (2, 5, 2) gets key 250 and scale 2, and 2.5 * 2 = 5.
        return {{kind, static_cast<int>(std::lround(proportion * 20)) * 5}, {size.x, size.x, size.z}};
    }
    return {{kind, 0}, size};
}

MeshData build_mesh(const MeshKey& key) {
    MeshData m;
    Builder b(m);
    const float proportion = static_cast<float>(key.proportion) / 100.f;
    // A detail out of range falls back to the nearest level.
    const Tessellation& t = kTessellations[std::clamp(key.detail, 0, kDetailLevels - 1)];
    switch (key.kind) {
        case MeshKind::Box: build_box(b); break;
        case MeshKind::Cylinder: build_cylinder(b, t); break;
        case MeshKind::Capsule: build_capsule(b, std::max(proportion, 1.f), t); break;
        case MeshKind::Sphere: build_sphere(b, t); break;
        case MeshKind::HexPrism: build_hex_prism(b); break;
        case MeshKind::Cone: build_cone(b, t); break;
        case MeshKind::Torus: build_torus(b, proportion, t); break;
        case MeshKind::Quad: build_quad(b); break;
        case MeshKind::Plane: build_plane(b); break;
    }
    orient_outward(m);
    // Measured from the origin and before any scale, so a box gives about 0.866.
    for (const auto& v : m.vertices) m.bounding_radius = std::max(m.bounding_radius, glm::length(v.position));
    return m;
}

// These are single sheets of triangles, which would vanish from behind if back faces were culled.
bool is_double_sided(MeshKind kind) { return kind == MeshKind::Quad || kind == MeshKind::Plane; }

// Lists the kinds whose generators take a Tessellation; the others give the same mesh at any
// detail. Keep it in step with build_mesh().
bool has_detail_levels(MeshKind kind) {
    return kind == MeshKind::Cylinder || kind == MeshKind::Capsule || kind == MeshKind::Sphere ||
           kind == MeshKind::Cone || kind == MeshKind::Torus;
}

}  // namespace ka
