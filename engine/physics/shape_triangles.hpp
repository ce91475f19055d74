// Shapes as triangles: what the navigation bake rasterises.
#pragma once
#include <vector>

#include "engine/physics/collider.hpp"

namespace ka::physics_detail {

// Appends the shape's surface, scaled by the object's lossy scale and centred on the origin, as triangles
// facing outwards (cross(b - a, c - a) points out). A mesh with bad indices adds nothing.
void append_shape_triangles(const Shape& shape, vec3 lossy_scale, std::vector<vec3>& out);

// Whether a mesh's indices are whole triples that all name a vertex.
bool mesh_is_valid(const MeshShape& mesh);

}  // namespace ka::physics_detail
