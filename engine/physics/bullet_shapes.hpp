// Inside the physics bridge only: Bullet shapes for our collider shapes.
#pragma once
#include "engine/physics/simulation.hpp"

namespace ka::physics_detail {

// Builds the record's shape for its collider at the record's scale (an empty shape without a collider) and
// sets its centre offset. A triangle mesh's tree is kept unless fresh_mesh asks for a new one. Bad
// dimensions and bad meshes are logged and give a small or empty shape.
void build_shape(Record& record, bool fresh_mesh);

}  // namespace ka::physics_detail
