// What a script learns about a touching or overlapping collider.
#pragma once
#include "engine/core/math.hpp"

namespace ka {

class Object;
class Collider;

struct Contact {
    Object* other = nullptr;         // the object of the other collider
    Collider* other_collider = nullptr;
    vec3 point{0};                   // a contact point, world space
    vec3 normal{0, 1, 0};            // pointing from the other collider towards this one
    vec3 relative_velocity{0};
};

}  // namespace ka
