// A triangle-mesh collider for static course geometry (floors, ramps, hexagon tiles).
#pragma once
#include "engine/physics/collider.hpp"

namespace ka {

// Vertices in the object's units and index triples wound as world_triangles() describes. Meant for static
// and kinematic objects; on a dynamic body the mesh stands in as its convex hull, with a log line.
class MeshCollider final : public Collider {
public:
    std::string type_name() const override { return "MeshCollider"; }
    void bind(Binding& b) override;
    Shape shape() const override { return MeshShape{vertices_, indices_}; }

    const std::vector<vec3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    void set_mesh(std::vector<vec3> vertices, std::vector<int> indices);

private:
    std::vector<vec3> vertices_;
    std::vector<int> indices_;
};

}  // namespace ka
