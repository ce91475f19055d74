// The procedural character poses: how each body part turns and where the figure sits, for one
// animation state at one moment of its cycle.
#pragma once
#include <string_view>

#include "engine/core/math.hpp"

namespace ka {

enum class AnimState { Idle, Run, Fall, Spin, Victory };

std::string_view anim_state_name(AnimState state);

// Offsets from the rest pose. Rotations are local to each part's pivot (shoulder, hip, neck).
struct Pose {
    vec3 figure_offset{0};   // the whole figure, in the character's space (hops, bobbing)
    quat figure{1, 0, 0, 0}; // the whole figure turning about the feet (spins, leaning)
    quat body{1, 0, 0, 0};
    quat head{1, 0, 0, 0};
    quat arm_left{1, 0, 0, 0};
    quat arm_right{1, 0, 0, 0};
    quat leg_left{1, 0, 0, 0};
    quat leg_right{1, 0, 0, 0};
};

Pose pose_at(AnimState state, float seconds);
// weight 0 gives a, 1 gives b.
Pose blend(const Pose& a, const Pose& b, float weight);

}  // namespace ka
